// A main window with its settings in memory, its dialogs scripted and a
// document module that records what reaches it, for the main window tests.
#pragma once

#include "DocumentSeam.hpp"
#include "Main.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// Records what reaches the document module, one line a call.
class FakeDocuments : public DocumentModule {
public:
    ChildWindow *NewClick() override
    {
        calls.append(QStringLiteral("NewClick"));
        return nullptr;
    }
    void OpenClick() override { calls.append(QStringLiteral("OpenClick")); }
    void OpenFile(const QString &f) override { calls.append(QStringLiteral("OpenFile ") + f); }
    void OpenFileNew(const QString &f) override { calls.append(QStringLiteral("OpenFileNew ") + f); }
    void OpenRecentFile(const QString &f) override { calls.append(QStringLiteral("OpenRecentFile ") + f); }
    void runAction(const QString &a) override { calls.append(QStringLiteral("run ") + a); }
    QStringList calls;
};

// The window is made, not yet started; links it opens are kept in `opened`.
struct MainHarness {
    QTemporaryDir temp;
    MemorySettingsStore store;
    ScriptedAsker asker;
    ScriptedFilePicker picker;
    ScriptedStylePicker styles;
    FakeDocuments documents;
    QList<QUrl> opened;
    QList<QWidget *> alerted; // windows that asked for the user's attention
    std::unique_ptr<TKaveltorForm> form;

    // withDocuments false: no document module, its commands are off.
    explicit MainHarness(bool withDocuments = true)
    {
        MainWindowDeps deps;
        deps.store = &store;
        deps.asker = &asker;
        deps.picker = &picker;
        deps.stylePicker = &styles;
        deps.documents = withDocuments ? &documents : nullptr;
        deps.appDir = temp.filePath(QStringLiteral("app/"));
        deps.userFontFolder = temp.filePath(QStringLiteral("fonts"));
        deps.documentsFolder = temp.filePath(QStringLiteral("Documents"));
        deps.openUrl = [this](const QUrl &url) { opened.append(url); };
        deps.alert = [this](QWidget *w) { alerted.append(w); };
        form = std::make_unique<TKaveltorForm>(deps);
    }
};
