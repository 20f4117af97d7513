// The Find and Replace dialog of the documents: Find Next and Find Previous,
// match case, whole word, wrap around; Replace and Replace All (which tells
// how many it replaced). It stays open beside the document and searches
// the pane that `target` gives at each click (the focused pane of the
// active document), on the pane's bytes as RichPane::find does.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace kv::richtext {
class RichPane;
}

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceDialog(QWidget *parent = nullptr);

    std::function<kv::richtext::RichPane *()> target;

    // Shows the dialog for finding only, or for replacing; a one-line
    // selection becomes the text to find.
    void showFind(const QString &selection);
    void showReplace(const QString &selection);
    bool replacing() const;

    // The buttons' work. findNext selects the next (or previous) occurrence
    // after (before) the selection; with wrap around it goes on from the
    // other end of the text. replaceOne replaces the selection when it is
    // an occurrence, then finds the next. replaceAll replaces every
    // occurrence in the pane in one undo step and returns how many.
    bool findNext(bool backward = false);
    bool replaceOne();
    int replaceAll();

    QLineEdit *findText() const { return findEdit_; }
    QLineEdit *replaceText() const { return replaceEdit_; }
    QCheckBox *matchCase() const { return matchCase_; }
    QCheckBox *wholeWord() const { return wholeWord_; }
    QCheckBox *wrapAround() const { return wrapAround_; }
    QPushButton *findNextButton() const { return findNextButton_; }
    QPushButton *findPreviousButton() const { return findPreviousButton_; }
    QPushButton *replaceButton() const { return replaceButton_; }
    QPushButton *replaceAllButton() const { return replaceAllButton_; }
    // What the last search or replacement came to ("Cannot find ...",
    // "3 occurrences replaced.").
    QString status() const;

private:
    void showAs(bool replace, const QString &selection);
    bool selectionMatches(kv::richtext::RichPane *pane) const;
    void updateButtons();

    QLineEdit *findEdit_;
    QLineEdit *replaceEdit_;
    QLabel *replaceLabel_;
    QCheckBox *matchCase_;
    QCheckBox *wholeWord_;
    QCheckBox *wrapAround_;
    QPushButton *findNextButton_;
    QPushButton *findPreviousButton_;
    QPushButton *replaceButton_;
    QPushButton *replaceAllButton_;
    QLabel *status_;
};
