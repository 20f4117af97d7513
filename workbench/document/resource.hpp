// The action module: the document actions (save, print and preview per
// pane) and the editing and formatting actions on the focused pane of the
// active document, by their names.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

#include "DocumentSeam.hpp"
#include "FindReplace.hpp"
#include <QString>

#include <QPageLayout>

#include <functional>
#include <memory>
#include <optional>


class QAction;
class QPrinter;
class StylePicker;
class TChildForm;
namespace kv::richtext {
class RichPane;
struct ParagraphFormat;
struct TextStyle;
}
using kv::richtext::RichPane;

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject *parent = nullptr);
    ~TDataModule1() override;

    // Never null: a name the module does not have stops the program.
    QAction *action(const QString &name) const;
    QStringList actionNames() const;
    // The actions whose keys the main window carries (Find, Replace, Bold,
    // Italic, Underline, Undo, Redo): they act on the active document.
    const QList<QAction *> &documentKeyActions() const { return documentKeyActions_; }

    // Runs an action for a document (the save, print and preview actions
    // act on the pane their name says; the others on the focused pane).
    // False when there is no such action or no document.
    bool run(const QString &name, TChildForm *child);

    // The eight save actions go to the saving of documents; until that is
    // attached they do nothing.
    using SaveHandler = std::function<void(const QString &actionName, TChildForm *child)>;
    void setSaveHandler(SaveHandler handler) { saveHandler_ = std::move(handler); }

    // The document the actions act on (the main window's active document).
    std::function<TChildForm *()> activeDocument;
    // Enables the actions that act on a document exactly while there is an
    // active one (run on every activation and once the last one has gone).
    void updateEnabled();

    // The actions that follow the focused pane of the active document: the
    // alignments and line spacings (checked by the caret's paragraph), the
    // indents, the paragraph dialog and the colours (all enabled only on an
    // output pane, never on the ITRANS pane), word wrap and special
    // characters (checked by the pane), Undo and Redo (while the pane has a
    // step to undo or redo), Cut and Copy (while it has a selection). Their state is worked out anew from
    // the pane each time: after each action, when a menu opens, and soon
    // after the focus, the caret or the text moves (schedulePaneActions).
    static const QStringList &paneStateActions();
    void updatePaneActions();
    void schedulePaneActions();
    // Told each state as it is worked out (the main window's commands show it).
    std::function<void(const QString &name, bool enabled, bool checked)> showState;

    // The font dialog of the Font action (ours with colour by default; tests
    // give a scripted one). The module does not own a picker set here.
    void setStylePicker(StylePicker *picker) { picker_ = picker; }
    // The Find and Replace dialog, once either has been asked for.
    FindReplaceDialog *findReplaceDialog() const { return findDialog_; }

    // The page layout that Page Setup chooses and printing and preview use
    // (20 mm margins at first).
    const QPageLayout &pageLayout() const { return pageLayout_; }
    // The font action without its dialog: the font name or the size (the
    // given one; the other stays) on the selection of the document's focused
    // output pane, or for the text typed next at its caret. False for the
    // ITRANS pane (one text style, no formatting) and a size no font draws.
    bool setFocusedFont(TChildForm *child, const std::optional<QString> &family, std::optional<int> size);

    // The pane an action names, or the focused pane for the general ones.
    static kv::richtext::RichPane *paneFor(const QString &name, TChildForm *child);

private:
    // What an action does to the document and the pane its name gives;
    // bound when the action is created.
    using Handler = std::function<void(TChildForm *child, kv::richtext::RichPane *pane)>;
    QAction *add(const QString &name, const QString &caption, const QString &hint, const QKeySequence &keys,
                 Handler handler);
    void print(kv::richtext::RichPane *pane);
    void preview(kv::richtext::RichPane *pane);
    void pageSetup(kv::richtext::RichPane *pane);
    void toggleFormat(kv::richtext::RichPane *pane, int which);
    void stepFontSize(kv::richtext::RichPane *pane, int step);
    void chooseColour(kv::richtext::RichPane *pane);
    void indent(kv::richtext::RichPane *pane, int direction);
    void formatParagraphs(kv::richtext::RichPane *pane,
                          const std::function<void(kv::richtext::ParagraphFormat &)> &change);
    void chooseParagraph(kv::richtext::RichPane *pane);
    void chooseTextBackground(kv::richtext::RichPane *pane);
    void chooseFill(kv::richtext::RichPane *pane);
    void restyle(kv::richtext::RichPane *pane, const std::function<bool(kv::richtext::TextStyle &)> &change);
    void chooseFont(kv::richtext::RichPane *pane);
    void findOrReplace(kv::richtext::RichPane *pane, bool replace);
    void preparePrinter(QPrinter &printer) const;

    QHash<QString, QAction *> actions_;
    QList<QAction *> documentKeyActions_;
    QHash<QString, Handler> handlers_;
    SaveHandler saveHandler_;
    std::unique_ptr<StylePicker> ownPicker_;
    StylePicker *picker_ = nullptr;
    QPointer<FindReplaceDialog> findDialog_;
    QPageLayout pageLayout_;
    bool panePending_ = false;
};
