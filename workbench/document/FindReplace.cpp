/*
 * Runs a modeless find-and-replace dialog that searches whichever pane the target callback returns
 * at each click, so the searched pane can change between clicks. findNext uses the pane's own find
 * with flags built from the check boxes, and when wrap around is on it moves the cursor to the
 * other end of the text and searches once more. replaceOne and replaceAll build on the same flags
 * and find, and every outcome is written to the status label. showAs switches between the find and
 * replace layouts by hiding or showing the replace widgets, and replacing() reads that visibility
 * back.
 */
#include "FindReplace.hpp"

#include "kaveltor/richtext/Codec8.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using kv::richtext::Codec8;
using kv::richtext::RichPane;

FindReplaceDialog::FindReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindReplaceDialog"));
    setModal(false);
    auto *fields = new QGridLayout;
    findEdit_ = new QLineEdit(this);
    replaceEdit_ = new QLineEdit(this);
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(findEdit_);
    replaceLabel_ = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel_->setBuddy(replaceEdit_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findEdit_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replaceEdit_, 1, 1);
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    wholeWord_ = new QCheckBox(QStringLiteral("&Whole words only"), this);
    wrapAround_ = new QCheckBox(QStringLiteral("Wra&p around"), this);
    wrapAround_->setChecked(true);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("findStatus"));
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(matchCase_);
    left->addWidget(wholeWord_);
    left->addWidget(wrapAround_);
    left->addStretch(1);
    left->addWidget(status_);

    findNextButton_ = new QPushButton(QStringLiteral("&Find Next"), this);
    findPreviousButton_ = new QPushButton(QStringLiteral("Find Pre&vious"), this);
    replaceButton_ = new QPushButton(QStringLiteral("&Replace"), this);
    replaceAllButton_ = new QPushButton(QStringLiteral("Replace &All"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    // Enter in the find field presses Find Next, so the default search goes forward.
    findNextButton_->setDefault(true);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {findNextButton_, findPreviousButton_, replaceButton_, replaceAllButton_, close})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(buttons);

    connect(findNextButton_, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(findPreviousButton_, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(replaceButton_, &QPushButton::clicked, this, [this] { replaceOne(); });
    connect(replaceAllButton_, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The search and replace buttons are enabled only while the find field holds text; the
    // constructor's call sets this for the empty field at start.
    connect(findEdit_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    updateButtons();
}

void FindReplaceDialog::showFind(const QString &selection) { showAs(false, selection); }

void FindReplaceDialog::showReplace(const QString &selection) { showAs(true, selection); }

// Replace mode is not stored anywhere; it is read from the replace field's visibility, which
// showAs sets.
bool FindReplaceDialog::replacing() const { return !replaceEdit_->isHidden(); }

QString FindReplaceDialog::status() const { return status_->text(); }

void FindReplaceDialog::showAs(bool replace, const QString &selection)
{
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    for (QWidget *w : {static_cast<QWidget *>(replaceEdit_), static_cast<QWidget *>(replaceLabel_),
                       static_cast<QWidget *>(replaceButton_), static_cast<QWidget *>(replaceAllButton_)})
        w->setVisible(replace);
    // A selection of one line is what the user wants to find; a longer one
    // (or none) leaves the last text asked for.
    const QString plain = Codec8::plainChars(selection);
    // A selection such as "rAma" fills the field, while one spanning two paragraphs carries U+2029
    // and keeps the previous text.
    if (!plain.isEmpty() && !plain.contains(QChar::ParagraphSeparator) && !plain.contains(QChar::LineSeparator))
        findEdit_->setText(plain);
    status_->clear();
    // The layout is activated first so adjustSize measures the rows just shown or hidden, and the
    // dialog shrinks when switching from Replace to Find.
    layout()->activate();
    adjustSize();
    show();
    raise();
    activateWindow();
    findEdit_->setFocus();
    findEdit_->selectAll();
}

void FindReplaceDialog::updateButtons()
{
    const bool any = !findEdit_->text().isEmpty();
    for (QPushButton *b : {findNextButton_, findPreviousButton_, replaceButton_, replaceAllButton_})
        b->setEnabled(any);
}

namespace {

QTextDocument::FindFlags flagsOf(const QCheckBox *matchCase, const QCheckBox *wholeWord, bool backward)
{
    QTextDocument::FindFlags flags;
    if (matchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (backward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

bool FindReplaceDialog::findNext(bool backward)
{
    // The target is asked anew on each click; with no callback or no pane this returns false and
    // leaves the status label unchanged.
    RichPane *pane = target ? target() : nullptr;
    const QString what = findEdit_->text();
    if (!pane || what.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = flagsOf(matchCase_, wholeWord_, backward);
    status_->clear();
    if (pane->find(what, flags))
        return true;
    if (wrapAround_->isChecked()) {
        // The original cursor is kept so a wrapped search that also fails restores the user's
        // selection instead of leaving the caret at the text's end.
        const QTextCursor before = pane->textCursor();
        QTextCursor from(pane->document());
        from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        pane->setTextCursor(from);
        if (pane->find(what, flags)) {
            status_->setText(backward ? QStringLiteral("Passed the start of the text; went on from the end.")
                                      : QStringLiteral("Passed the end of the text; went on from the start."));
            return true;
        }
        pane->setTextCursor(before);
    }
    // The status label is written only when nothing was found, including after a wrapped retry.
    status_->setText(QStringLiteral("Cannot find \"%1\".").arg(what));
    return false;
}

bool FindReplaceDialog::selectionMatches(RichPane *pane) const
{
    const QString selected = Codec8::plainChars(pane->textCursor().selectedText());
    const Qt::CaseSensitivity cs = matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty selection never matches; the comparison honours Match case but not Whole words.
    return !selected.isEmpty() && selected.compare(findEdit_->text(), cs) == 0;
}

bool FindReplaceDialog::replaceOne()
{
    RichPane *pane = target ? target() : nullptr;
    if (!pane || findEdit_->text().isEmpty())
        return false;
    // The first click finds the occurrence, the next replaces what it found.
    const bool replaced = selectionMatches(pane);
    // insertPlainText overwrites the selected occurrence.
    if (replaced)
        pane->insertPlainText(replaceEdit_->text());
    // findNext runs whether or not anything was replaced, so the first click only selects and the
    // second replaces.
    findNext(false);
    return replaced;
}

int FindReplaceDialog::replaceAll()
{
    RichPane *pane = target ? target() : nullptr;
    const QString what = findEdit_->text();
    if (!pane || what.isEmpty())
        return 0;
    const QTextDocument::FindFlags flags = flagsOf(matchCase_, wholeWord_, false);
    const QTextCursor before = pane->textCursor();
    // The search starts from the document's beginning, whatever was selected before. Each find
    // continues from the end of the text just inserted, so replacing "ab" with "abab" does not
    // loop.
    QTextCursor edit(pane->document());
    pane->setTextCursor(edit);
    int count = 0;
    edit.beginEditBlock(); // one undo step for them all
    while (pane->find(what, flags)) {
        pane->insertPlainText(replaceEdit_->text());
        ++count;
    }
    edit.endEditBlock();
    // With no match the old selection is restored; otherwise the caret stays after the last
    // replacement.
    if (count == 0) {
        pane->setTextCursor(before);
        status_->setText(QStringLiteral("Cannot find \"%1\".").arg(what));
    } else {
        // Three replacements give "3 occurrences replaced."; exactly one uses the singular
        // wording.
        status_->setText(count == 1 ? QStringLiteral("1 occurrence replaced.")
                                    : QStringLiteral("%1 occurrences replaced.").arg(count));
    }
    return count;
}
