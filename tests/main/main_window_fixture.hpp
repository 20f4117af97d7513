// The main window's test fixture: a main window with scripted services and
// child windows standing in for documents (or batch and reverse windows, by
// their names).
#pragma once

#include "kaveltor/platform/ApplicationMenu.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "DocumentSeam.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "HelpViewer.hpp"
#include "Main.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"
#include "main_harness.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <memory>

namespace main_window_fixture {

inline QStringList *closeLog = nullptr;

// A child window standing in for a document (or a batch or reverse window,
// by its name): two editors and a button, a close that may refuse.
class FakeChild : public QWidget, public ChildWindow {
public:
    FakeChild(const QString &name, TKaveltorForm *main) : main_(main)
    {
        setObjectName(name);
        auto *itrans = new QTextEdit(this);
        itrans->setObjectName(QStringLiteral("ItransMemo"));
        auto *sanskrit = new QTextEdit(this);
        sanskrit->setObjectName(QStringLiteral("SanskritMemo"));
        auto *button = new QPushButton(QStringLiteral("Convert"), this);
        button->setObjectName(QStringLiteral("btnConvert"));
        button->setFocusPolicy(Qt::StrongFocus);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(itrans);
        layout->addWidget(sanskrit);
        layout->addWidget(button);
    }
    bool CloseQuery() override
    {
        if (closeLog)
            closeLog->append(QStringLiteral("query ") + windowTitle());
        return !refuse;
    }
    std::optional<quint32> editorBackground(Pane pane) const override { return backgrounds[int(pane)]; }
    // Its editors are named as a document's panes.
    std::optional<Pane> focusedPane() const override
    {
        return focusWidget() ? paneOfEditor(focusWidget()->objectName()) : std::nullopt;
    }
    void setEditorBackground(Pane pane, quint32 bgr) override { backgrounds[int(pane)] = bgr; }
    bool refuse = false;
    int keyPresses = 0;
    std::array<std::optional<quint32>, 4> backgrounds{0xDAF3FE, 0xEEFDCE, 0xFFE1FE, 0xF7E0C1};

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (closeLog)
            closeLog->append(QStringLiteral("close ") + windowTitle());
        if (refuse)
            event->ignore();
        // A child reports that it has answered its questions.
        main_->postChildClosed(0);
    }

private:
    TKaveltorForm *main_;
};

// The texts of a menu's visible items (a separator as an empty text).
inline QStringList visibleTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions()) {
        if (a->isVisible())
            out.append(a->isSeparator() ? QString() : a->text());
    }
    return out;
}

struct Harness : MainHarness {
    using MainHarness::MainHarness;
    TKaveltorForm &start()
    {
        form->FormCreate();
        form->showAsStored();
        QCoreApplication::processEvents();
        return *form;
    }
    // Documents A, B and C, activated in that order; returns B.
    FakeChild *addThree()
    {
        addChild(QStringLiteral("ChildForm"), QStringLiteral("A"));
        FakeChild *b = addChild(QStringLiteral("ChildForm_2"), QStringLiteral("B"));
        addChild(QStringLiteral("ChildForm_3"), QStringLiteral("C"));
        return b;
    }
    FakeChild *addChild(const QString &name, const QString &caption)
    {
        auto *child = new FakeChild(name, form.get());
        child->setWindowTitle(caption);
        QMdiSubWindow *sub = form->mdiArea()->addSubWindow(child);
        sub->show();
        form->mdiArea()->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
        return child;
    }
};

} // namespace main_window_fixture

using namespace main_window_fixture;
