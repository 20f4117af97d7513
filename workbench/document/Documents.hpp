// The document module as the main window reaches it: creating and opening
// documents, the start-up document, the recent files and the document
// actions by name.
#pragma once

#include "DocumentSeam.hpp"
#include "MDI.hpp"

#include <QObject>
#include <QPointer>

class TDataModule1;
class DocumentHost;
namespace kv::richtext {
class StyleSheet;
}

class MdiDocuments final : public QObject, public DocumentModule {
    Q_OBJECT
public:
    MdiDocuments();
    ~MdiDocuments() override;

    // Called once the main window exists: the shared style sheets, the
    // action module, activation and the end of the program.
    void attach(DocumentHost *host);
    // The main window is going: no document asks it for anything from now on.
    void hostClosing() override;

    TChildForm *NewClick() override;
    void OpenClick() override;
    void OpenFile(const QString &fileName) override;
    void OpenFileNew(const QString &firstArgument) override;
    void OpenRecentFile(const QString &path) override;
    // "btConvertClick" converts the active document; the other names are
    // actions of the action module.
    void runAction(const QString &actionName) override;
    bool setFocusedFont(const std::optional<QString> &family, std::optional<int> size) override;

    TChildForm *activeDocument() const;
    kv::richtext::StyleSheet *ItransMemoStyle() const { return itransStyle_; }
    kv::richtext::StyleSheet *ComboMemoStyle() const { return comboStyle_; }
    TDataModule1 *dataModule() const { return dataModule_; }

private:
    // Recent: a recent-file entry (opened like the start-up document,
    // reported by its whole path).
    enum class Opener { Dialog, File, Startup, Recent };
    // The one way a file is opened into a new document.
    void openInto(const QString &path, Opener opener);
    bool alreadyOpen(const QString &name) const;
    QString freeComponentName() const;

    DocumentHost *form_ = nullptr;
    kv::richtext::StyleSheet *itransStyle_ = nullptr;
    kv::richtext::StyleSheet *comboStyle_ = nullptr;
    TDataModule1 *dataModule_ = nullptr;
};
