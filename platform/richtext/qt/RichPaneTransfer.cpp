/*
 * Adapts QTextEdit's mouse, drag-and-drop and clipboard handling to the pane. Copying builds a
 * StyledDocument of the selection and offers it as UTF-8 text and, unless plainOnly_, as RTF under
 * kMimeType. Pasting prefers that RTF and maps its styles into the sheet. Otherwise it converts
 * plain text to bytes in the caret's style. Drags that carry local files are ignored at every
 * stage, so the pane never takes them.
 */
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

// --- mouse -----------------------------------------------------------------------

void RichPane::mousePressEvent(QMouseEvent *event)
{
    // Without dragging, a press on the selection is a press beside it: the
    // selection goes and the caret is placed, so no drag can start.
    if (!dragEnabled_ && event->button() == Qt::LeftButton) {
        QTextCursor c = textCursor();
        const int at = cursorForPosition(event->position().toPoint()).position();
        // Both ends of the selection count as inside it.
        if (c.hasSelection() && at >= c.selectionStart() && at <= c.selectionEnd()) {
            c.clearSelection();
            setTextCursor(c);
        }
    }
    QTextEdit::mousePressEvent(event);
}

// --- dropping ----------------------------------------------------------------------

namespace {

bool carriesFiles(const QMimeData *data)
{
    // A single local-file URL is enough, whatever else the data carries.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

} // namespace

// Dropped files are no text for the pane: the window they are dropped on
// takes them (it opens them).
void RichPane::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void RichPane::dragMoveEvent(QDragMoveEvent *event)
{
    // Enter, move and drop each refuse file drags, so none of the three stages accepts them.
    if (carriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void RichPane::dropEvent(QDropEvent *event)
{
    if (carriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextEdit::dropEvent(event);
}

// --- clipboard -------------------------------------------------------------------

QString RichPane::clipboardText(const StyledDocument &doc) const
{
    std::string utf8;
    bool first = true;
    for (const Paragraph &p : doc.paragraphs()) {
        // Paragraphs are joined with '\n', with none after the last.
        if (!first)
            utf8 += '\n';
        first = false;
        for (const Run &r : p.runs)
            utf8 += r.style == translitStyle_ && !plainOnly_ ? translitToUtf8(r.text) : codec8ToUtf8(r.text);
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QMimeData *RichPane::createMimeDataFromSelection() const
{
    // An empty selection still returns a QMimeData, just an empty one; the caller owns the object.
    auto *data = new QMimeData;
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return data;
    const StyledDocument part = documentRange(c.selectionStart(), c.selectionEnd());
    data->setText(clipboardText(part));
    if (!plainOnly_) {
        const std::string rtf = kv::richtext::exportRtf(part);
        data->setData(kMimeType, QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    }
    return data;
}

bool RichPane::canInsertFromMimeData(const QMimeData *source) const
{
    // RTF is accepted only when the pane is not plain-only; plain text is always accepted.
    return source->hasText() || (!plainOnly_ && source->hasFormat(kMimeType));
}

void RichPane::insertFromMimeData(const QMimeData *source)
{
    QTextCursor c = textCursor();
    // Removing the selection and inserting form one edit block, so a single undo reverts the
    // paste.
    c.beginEditBlock();
    c.removeSelectedText();
    if (!plainOnly_ && source->hasFormat(kMimeType)) {
        const QByteArray bytes = source->data(kMimeType);
        const StyledDocument doc = readRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        std::vector<int> styleMap;
        for (const TextStyle &s : doc.styles)
            styleMap.push_back(sheet_ ? sheet_->findOrAdd(s) : 0);
        // insertDocument does not touch the item index, so it is cut back here before the RTF's
        // paragraphs are added.
        invalidateFrom(c.block().blockNumber());
        cleared_ = false;
        insertDocument(c, doc, styleMap);
    } else if (source->hasText()) {
        QString text = source->text();
        // Unicode paragraph and line separators become '\n', so they reach insertBytes as ordinary
        // line ends.
        text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        // Passing nullopt makes new paragraphs copy the cursor's block format; the text takes the
        // style at the caret.
        insertBytes(c, Codec8::fromUnicode(text), styleOf(c.charFormat()), std::nullopt);
    }
    c.endEditBlock();
    // The view's caret moves to the end of the pasted text.
    setTextCursor(c);
}


} // namespace kv::richtext
