// RichPane: the rich-text editor of the document and reverse windows.
//
// A QTextEdit with an explicit item model: an item is a run of one text
// style inside a paragraph, an empty paragraph is one empty item, a cleared
// pane has no items. Text is 8-bit end to end: every run carries only its
// style number; the style sheet's fonts and colours are laid over the text
// when it is drawn, so re-applying a changed style touches neither the text,
// nor the modified flag, nor the undo stack, and sends no change signal.
//
// The document holds the characters of the bytes as the run's style shows
// them (Codec8::tableForFont): the Codec8 characters in an ordinary font,
// the font-text characters in the display fonts, so that Qt breaks lines
// there only at blanks and after dandas. Everything that reads the pane
// (items, contents, exports, the clipboard, find) reads bytes, the same
// whichever characters hold them; text typed in keeps the characters typed.
// A style whose font changes keeps the characters its text has until the
// text is restyled (that would be an edit).
//
// Every paragraph carries its own format (alignment, indents, spacing, line
// spacing, fill) in its block format, with the number of the sheet's
// paragraph style of that format; changing it is an edit (undo step,
// modified flag), re-applying the text styles leaves it as it is.
#pragma once

#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/richtext/Codec8.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"
#include "kaveltor/richtext/document.hpp"
#include "kaveltor/richtext/syllables.hpp"

namespace kv::richtext {

class BackgroundLayout;
namespace panedetail {
class PaneLayout;
}

class RichPane : public QTextEdit {
    Q_OBJECT
public:
    // The char-format property that holds a run's style number.
    static constexpr int kStyleProperty = QTextFormat::UserProperty + 1;
    // The block-format property that holds a paragraph's paragraph style.
    static constexpr int kParagraphStyleProperty = QTextFormat::UserProperty + 2;
    // Clipboard type of the panes' own styled 8-bit text (RTF bytes).
    static const char *const kMimeType;

    explicit RichPane(QWidget *parent = nullptr);

    // The shared style sheet; the pane follows its changes.
    void setTextStyles(StyleSheet *sheet);
    StyleSheet *textStyles() const { return sheet_; }

    // The ITRANS pane: the clipboard gives and takes plain text only.
    void setPlainTextOnly(bool on) { plainOnly_ = on; }
    bool plainTextOnly() const { return plainOnly_; }
    // Whether selected text can be dragged away (off for the ITRANS pane: a
    // press on the selection just places the caret).
    void setDragEnabled(bool on) { dragEnabled_ = on; }
    bool dragEnabled() const { return dragEnabled_; }
    // Runs of this style go to the clipboard as the real Unicode letters of
    // the transliteration font; -1: none.
    void setTranslitStyle(int style) { translitStyle_ = style; }
    int translitStyle() const { return translitStyle_; }

    // --- items
    int itemCount() const;
    std::string itemText(int item) const; // bytes
    // The bytes of every item, in one walk through the text.
    std::vector<std::string> itemTexts() const;
    int itemStyle(int item) const;
    // More than one item, or a first item with text.
    bool hasText() const;
    // The first visible item and the item at the caret; -1 without items.
    int topItem() const;
    int currentItem() const;
    // The style at the caret (of the text typed there).
    int currentStyle() const;
    // The top of an item in document pixels (the scroll position that shows
    // it at the top); -1 for no such item.
    int itemTop(int item) const;
    void scrollToItem(int item);
    // Scrolls the item to the top of the view (and `offset` pixels further)
    // at once, laying out only the item's paragraph (the text above it is
    // placed by estimated heights until it is laid out), or, for a pane
    // hidden or without a page, when it is shown. A later request replaces
    // it; a scroll by the user drops it.
    void scrollToItemWhenLaidOut(int item, int offset = 0);
    // The item such a request waits for; -1 for none.
    int pendingScrollItem() const { return pendingItem_; }
    // Whether the view is being scrolled only to keep the text it shows
    // (the heights above it changed): nothing in view moved.
    bool keepingPlace() const { return anchoring_; }

    // --- paragraphs (each holds one or more items)
    int paragraphCount() const; // 0 without items
    // The format and the paragraph style of a paragraph; the default format
    // and style 0 for no such paragraph.
    ParagraphFormat paragraphFormat(int paragraph) const;
    int paragraphStyle(int paragraph) const;
    // The paragraph of the caret.
    int currentParagraph() const;
    // Each paragraph the selection touches (or the caret's) gets what
    // `change` makes of its own format, and the paragraph style of the
    // result (added to the sheet when it has none). One undo step; false
    // when no paragraph changed.
    bool changeParagraphFormats(const std::function<void(ParagraphFormat &)> &change);

    // --- view
    // Lines wrap at the pane's width (on), a word too wide for a line of its
    // own broken between syllables, or run on (off).
    void setWordWrap(bool on);
    bool wordWrap() const;
    // Blanks, tabs and paragraph ends drawn as marks, in markFont() whatever
    // the text's fonts (the display fonts have no glyphs for the marks).
    void setShowSpecialCharacters(bool on);
    bool showSpecialCharacters() const;
    QFont markFont() const;

    // --- changes
    void clear(); // no items
    // Bytes in a style at the end / at the caret. A line end inside (CR LF,
    // LF or CR) starts a new paragraph, in paragraph style 0; empty bytes
    // add nothing.
    void appendItem(std::string_view bytes, int style);
    void insertAtCaret(std::string_view bytes, int style);
    // A line break at the end: one more (empty) paragraph, in paragraph style 0.
    void addLineBreak(int style = 0);
    // Groups the appends and insertions until the matching end into one
    // edit: one undo step, one re-layout. Nests. A visible pane lays out
    // its text after every edit, so appending many pieces to a shown pane
    // wants batches; open and close a batch within one main-thread step (an
    // open batch holds back the layout and takes in the user's typing).
    void beginAppendBatch();
    void endAppendBatch();
    // The selection (or the text typed next) takes the style, its text the
    // characters the style shows its bytes with; one undo step.
    void applyStyleToSelection(int style);

    // QTextEdit::find on the bytes: the text is compared through the Codec8
    // characters of the bytes, so a word finds its font text however the
    // pane shows it.
    using QTextEdit::find;
    bool find(const QString &text, QTextDocument::FindFlags options = {});

    // --- whole contents
    StyledDocument toDocument() const; // styles: the whole sheet
    // Replaces the contents (a load: no undo step, not modified). The
    // document's styles are found in or added to the sheet.
    void setContent(const StyledDocument &doc);
    // Plain 8-bit text, one paragraph per line, style 0, bytes as they are.
    void loadPlainText(std::string_view bytes);
    std::string exportRtf() const;
    std::string exportHtml() const;
    std::string exportText() const;

    // Writes the pane to a file through a temporary file and a rename; a
    // failed save leaves the old file as it was and returns false.
    enum class FileFormat { Rtf, Html, Text };
    bool saveToFile(const QString &path, FileFormat format, QString *error = nullptr) const;

    bool isModified() const;
    void setModified(bool modified);

    // A copy of the document with the styles' fonts and colours written into
    // its text and the paragraphs' formats, without the marks of special
    // characters, for printing and preview.
    QTextDocument *createPrintDocument(QObject *parent = nullptr) const;

    // --- layout
    // A paragraph is laid out when it is first shown (or asked for its
    // place); the rest of a long text is laid out in the background, from
    // its top, while paragraphs not laid out yet stand in with an estimate
    // of their height. The view keeps the text it shows while the estimates
    // above it turn into real heights. The panes that wait take steps in
    // turn for about kLayoutTurnMs of each turn of the event loop, so that
    // no turn of the layout holds the main thread long; a step lays out
    // about kLayoutStepChars (to the end of the paragraph where it stops).
    static constexpr int kLayoutTurnMs = 12;
    static constexpr int kLayoutStepChars = 16000;
    // Whether part of the text still waits for its layout.
    bool layoutPending() const;
    // The characters at the start of the text that are laid out (up to the
    // first paragraph that waits).
    int laidOutLength() const;
    // The work of the layout so far: how often most of a laid-out text was
    // sent back to be laid out again (a new width or font), and the
    // characters laid out.
    int layoutRestarts() const;
    qint64 charactersLaidOut() const;
    // The most characters one step of the background layout laid out.
    int largestLayoutStep() const { return largestLayoutStep_; }

signals:
    void currentStyleChanged(int style);

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    friend class BackgroundLayout;
    // Lays out the next part of the text, about `chars` characters (at most
    // kLayoutStepChars); the characters laid out.
    int layoutAhead(int chars = kLayoutStepChars);
    // Joins the background layout while part of the text waits for one.
    void queueLayout();
    // Scrolls to the waiting item once the pane is shown with a page.
    void scrollWhenReached();
    // Scrolls by what the heights above the view's anchor changed, without
    // drawing anything again (the text in view stays where it was).
    void restoreAnchor();
    // Sets the scroll bar, widening its range first to the size the layout
    // is about to report.
    void scrollViewTo(int y);

    // --- words wider than the pane (RichPaneWrap.cpp)
    // A laid-out paragraph's formats, laid out again at once.
    void setLayoutFormats(const QTextBlock &block, const QList<QTextLayout::FormatRange> &formats);
    SyllableText syllablesOf(int style) const;
    // Whether a line may start at a position of the paragraph's text.
    bool lineMayStartAt(const QTextBlock &block, int at) const;
    // Moves the breaks Qt made inside too wide words of a laid-out
    // paragraph back to a syllable, after dropping those made for another
    // width; true when any moved.
    bool fitLongWords(const QTextBlock &block);
    void fitLongWordsIn(const QRect &area);
    // Drops all such breaks; the page the pane had when it took it away for
    // that (the caller gives it back).
    std::optional<QSizeF> dropLongWordBreaks();

    struct RunPos {
        int start; // document position
        int length;
        int style;
    };
    std::vector<RunPos> blockRuns(const QTextBlock &block) const;
    int styleOf(const QTextFormat &format) const;
    QTextCharFormat styleFormat(int style) const;

    void ensureItemIndex() const;
    void invalidateFrom(int blockNumber) const;
    // Block and run of an item; false when there is no such item.
    bool locate(int item, QTextBlock &block, RunPos &run) const;
    int itemAt(int position) const;

    QString shownText(std::string_view bytes, int style) const;
    // New paragraphs take the paragraph format given, or the one of the
    // paragraph they are split from.
    void insertBytes(QTextCursor &cursor, std::string_view bytes, int style,
                     const std::optional<QTextBlockFormat> &newParagraphs);
    // The block format of a paragraph format, numbered by the sheet.
    QTextBlockFormat paragraphBlockFormat(const ParagraphFormat &format) const;
    QTextBlockFormat paragraphStyleFormat(int paragraphStyle) const;
    void insertDocument(QTextCursor &cursor, const StyledDocument &doc, const std::vector<int> &styleMap);
    StyledDocument documentRange(int from, int to) const;
    QString clipboardText(const StyledDocument &doc) const;

    void onContentsChange(int from, int removed, int added);
    // The fonts and colours of a paragraph's runs.
    QList<QTextLayout::FormatRange> styleRanges(const QTextBlock &block) const;
    bool setStyleFormats(const QTextBlock &block);
    void updateDrawFormats();
    // Every style again, or only the one given.
    void reapplyStyles(int changed = -1);

    QPointer<StyleSheet> sheet_;
    std::vector<QTextCharFormat> drawFormats_; // per style: how it is drawn
    std::vector<Codec8::Table> shownChars_;     // per style: its bytes' characters
    void paintMarks(const QRect &area);

    bool plainOnly_ = false;
    bool dragEnabled_ = true;
    bool showMarks_ = false;
    int translitStyle_ = -1;
    bool cleared_ = true;

    // Item index: blockFirst_[b] = items before block b, valid for the first
    // validBlocks_ + 1 entries.
    mutable std::vector<int> blockFirst_{0};
    mutable int validBlocks_ = 0;
    int blocksSeen_ = 1; // the paragraphs after the last change

    int batchDepth_ = 0;
    QTextCursor batch_;

    // A scroll that waits for the layout (scrollToItemWhenLaidOut).
    int pendingItem_ = -1;
    int pendingOffset_ = 0;
    // The page a hidden pane had when a change would have laid it out
    // again: it is laid out when shown.
    std::optional<QSizeF> hiddenPage_;
    panedetail::PaneLayout *layout_ = nullptr;
    bool anchoring_ = false; // a scroll that keeps the view's text in place
    bool longWordBreaks_ = false; // some paragraph has such a break
    int largestLayoutStep_ = 0;
};

} // namespace kv::richtext
