#include "kaveltor/richtext/RichPane.hpp"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <deque>

#include "kaveltor/richtext/Codec8.hpp"
#include "kaveltor/richtext/atomicfile.hpp"
#include "kaveltor/richtext/charmap.hpp"
#include "kaveltor/richtext/export.hpp"
#include "kaveltor/richtext/rtfreader.hpp"
#include "RichPaneShared.hpp"

namespace kv::richtext {

using namespace panedetail;

void RichPane::applyStyleToSelection(int style)
{
    QTextCursor c = textCursor();
    // With nothing selected, only the format for the next typed text changes, and no text is
    // re-encoded.
    if (!c.hasSelection()) {
        setCurrentCharFormat(styleFormat(style));
        return;
    }
    // The anchor and position are kept so that the selection, and its direction, can be restored
    // after insertText has moved the cursor.
    const int anchor = c.anchor(), position = c.position();
    const int from = c.selectionStart(), to = c.selectionEnd();
    const QTextCharFormat format = styleFormat(style);
    // The format change and every re-encoding are one edit block, so a single undo reverts them
    // together.
    c.beginEditBlock();
    c.setCharFormat(format);
    // Each paragraph's part of the selection in the new style's characters
    // (the same length, so the positions stay).
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
        // The span is clipped to the paragraph's text, without its separator. For example, a block
        // at 10 holding "abc" has length 4, so a selection from 8 to 20 gives s = 10 and e = 13.
        const int s = std::max(from, b.position()), e = std::min(to, b.position() + b.length() - 1);
        if (e > s) {
            const QString text = b.text();
            const QStringView now = QStringView(text).mid(s - b.position(), e - s);
            // The bytes are recovered under the old characters and shown again through the new
            // style's table; where both tables agree, nothing is rewritten.
            const QString shown = shownText(Codec8::fromShown(now), style);
            if (shown != now) {
                c.setPosition(s);
                c.setPosition(e, QTextCursor::KeepAnchor);
                c.insertText(shown, format);
            }
        }
        // findBlock(to) marks the last paragraph touched; the loop stops there rather than running
        // to the end of the document.
        if (b == last)
            break;
    }
    c.endEditBlock();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

bool RichPane::find(const QString &text, QTextDocument::FindFlags options)
{
    // QTextDocument::find's search, on the Codec8 characters of the bytes.
    if (text.isEmpty())
        return false;
    // The pattern and every paragraph are compared as Codec8 plain characters, so matching works
    // on the bytes and not on the style-specific display characters.
    const QString what = Codec8::plainChars(text);
    const bool backward = options.testFlag(QTextDocument::FindBackward);
    const Qt::CaseSensitivity cs =
        options.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QTextCursor from = textCursor();
    // A backward search starts one character before the selection, and a forward search starts at
    // its end, so the current match is not found again. Going backward from position 0 gives -1
    // and no match.
    const int pos = backward ? from.selectionStart() - 1 : from.selectionEnd();
    if (pos < 0)
        return false;
    QTextBlock block = document()->findBlock(pos);
    int offset = pos - block.position();
    while (block.isValid()) {
        QString line = Codec8::plainChars(block.text());
        // A no-break space in the text matches an ordinary space in the pattern.
        line.replace(QChar::Nbsp, u' ');
        while (offset >= 0 && offset <= line.size()) {
            const int at = static_cast<int>(backward ? line.lastIndexOf(what, offset, cs) : line.indexOf(what, offset, cs));
            if (at < 0)
                break;
            const int end = at + static_cast<int>(what.size());
            // A whole-word match is rejected when a letter or digit touches either end. The search
            // then resumes before the match when going backward, or at end + 1 when going forward.
            if (options.testFlag(QTextDocument::FindWholeWords) &&
                ((at > 0 && line.at(at - 1).isLetterOrNumber()) || (end < line.size() && line.at(end).isLetterOrNumber()))) {
                offset = backward ? at - 1 : end + 1;
                continue;
            }
            QTextCursor hit(document());
            hit.setPosition(block.position() + at);
            hit.setPosition(block.position() + end, QTextCursor::KeepAnchor);
            setTextCursor(hit);
            return true;
        }
        block = backward ? block.previous() : block.next();
        // Going backward, the search starts at the last character of the previous paragraph:
        // length counts the separator, so "hello" (length 6) starts at offset 4. Going forward, it
        // starts at 0.
        offset = backward ? block.length() - 2 : 0;
    }
    return false;
}

// --- whole contents -------------------------------------------------------------

StyledDocument RichPane::documentRange(int from, int to) const
{
    // The sheet's styles are copied so that the run style indexes written below refer to them.
    StyledDocument doc;
    if (sheet_)
        doc.styles = sheet_->styles();
    if (itemCount() == 0)
        return doc;
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
        const QString text = b.text();
        bool opened = false;
        // blockRuns yields at least one run per block, so each paragraph in the range opens a
        // paragraph, even an empty one. The paragraph takes its first run's style and the block's
        // format.
        for (const RunPos &r : blockRuns(b)) {
            // Runs are clipped to [from, to). A run entirely outside the range adds no text but
            // can still open its paragraph.
            const int s = std::max(r.start, from), e = std::min(r.start + r.length, to);
            if (!opened) {
                doc.addParagraph(r.style);
                doc.setParagraphFormat(doc.paragraphs().size() - 1, formatOfBlock(b.blockFormat()));
                opened = true;
            }
            if (e > s)
                doc.appendInline(Codec8::fromShown(QStringView(text).mid(s - b.position(), e - s)), r.style);
        }
        if (b == last)
            break;
    }
    return doc;
}

// characterCount includes the final separator; the run clipping keeps it out of the text.
StyledDocument RichPane::toDocument() const { return documentRange(0, document()->characterCount()); }

void RichPane::insertDocument(QTextCursor &c, const StyledDocument &doc, const std::vector<int> &styleMap)
{
    // A style index outside the map falls back to 0.
    const auto mapped = [&](int s) {
        return s >= 0 && static_cast<std::size_t>(s) < styleMap.size() ? styleMap[static_cast<std::size_t>(s)] : 0;
    };
    bool first = true;
    for (const Paragraph &p : doc.paragraphs()) {
        // A paragraph keeps its format, but the first one's text goes into
        // the paragraph at the cursor unless that is empty.
        if (!first) {
            c.insertBlock(paragraphBlockFormat(p.format), styleFormat(mapped(p.runs[0].style)));
        } else if (c.block().length() == 1) { // an empty paragraph takes the style of its empty item
            c.setBlockFormat(paragraphBlockFormat(p.format));
            c.setBlockCharFormat(styleFormat(mapped(p.runs[0].style)));
        }
        first = false;
        // Empty runs add no text; a first paragraph's first style still reaches an empty block
        // through setBlockCharFormat.
        for (const Run &r : p.runs)
            if (!r.text.empty())
                c.insertText(shownText(r.text, mapped(r.style)), styleFormat(mapped(r.style)));
    }
}

void RichPane::setContent(const StyledDocument &doc)
{
    // Each incoming style is found or added in the sheet. Without a sheet, every style maps to 0.
    std::vector<int> styleMap;
    for (const TextStyle &s : doc.styles)
        styleMap.push_back(sheet_ ? sheet_->findOrAdd(s) : 0);
    clear();
    if (doc.itemCount() > 0) {
        // Inserted without a page, the text is not laid out at once; giving
        // the page back lays it out from the top like a new text: what is
        // shown at once, the rest in short turns.
        const QSizeF page = document()->pageSize();
        document()->setPageSize(QSizeF(0, 0));
        QTextCursor c(document());
        c.beginEditBlock();
        insertDocument(c, doc, styleMap);
        // Resetting cleared_ makes itemCount count the new text instead of reporting an empty
        // pane.
        cleared_ = false;
        c.endEditBlock();
        // The caret at the top: where it stood (the end) would want the
        // whole text laid out.
        setTextCursor(QTextCursor(document()));
        document()->setPageSize(page);
        layoutAhead(1); // the top, to be shown at once

    }
    // Loading cannot be undone and leaves the pane unmodified.
    document()->clearUndoRedoStacks();
    setModified(false);
}

void RichPane::loadPlainText(std::string_view bytes) { setContent(documentFromPlainText(bytes, 0)); }

std::string RichPane::exportRtf() const { return kv::richtext::exportRtf(toDocument()); }
std::string RichPane::exportHtml() const { return kv::richtext::exportHtml(toDocument()); }
std::string RichPane::exportText() const { return kv::richtext::exportText(toDocument()); }

bool RichPane::saveToFile(const QString &path, FileFormat format, QString *error) const
{
    // Any format other than Rtf or Html is saved as plain text.
    const std::string bytes = format == FileFormat::Rtf    ? exportRtf()
                              : format == FileFormat::Html ? exportHtml()
                                                           : exportText();
    std::string why;
    // The path goes through QFile::encodeName, and the failure text is decoded as local 8-bit,
    // only when the caller asked for it.
    const bool ok = saveFileAtomic(QFile::encodeName(path).toStdString(), bytes, &why);
    if (!ok && error)
        *error = QString::fromLocal8Bit(why.data(), static_cast<qsizetype>(why.size()));
    return ok;
}

bool RichPane::isModified() const { return document()->isModified(); }
void RichPane::setModified(bool modified) { document()->setModified(modified); }

QTextDocument *RichPane::createPrintDocument(QObject *parent) const
{
    // The clone belongs to parent; the pane keeps no pointer to it.
    QTextDocument *copy = document()->clone(parent);
    QTextOption option = copy->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    option.setFlags(option.flags() & ~kSpecialMarks);
    copy->setDefaultTextOption(option);
    // Every run carries its font below; the default font is left to what
    // the page adds, the page numbers: the application's Latin font, never
    // the pane's (a display font draws the digit bytes as other letters).
    copy->setDefaultFont(QGuiApplication::font());
    QTextCursor c(copy);
    // Each fragment gets its style's draw format merged in. A style with no draw format is left
    // unchanged, and so is a negative one, which the size_t cast turns into a huge index.
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int s = styleOf(f.charFormat());
            if (static_cast<std::size_t>(s) >= drawFormats_.size())
                continue;
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            c.mergeCharFormat(drawFormats_[static_cast<std::size_t>(s)]);
        }
    }
    return copy;
}


} // namespace kv::richtext
