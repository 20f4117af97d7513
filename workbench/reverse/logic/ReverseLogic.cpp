#include "ReverseLogic.hpp"

#include "kaveltor/conversion/paragraphs.hpp"
#include "kaveltor/kv.hpp"
#include "kaveltor/richtext/charmap.hpp"

#include <QStringConverter>
#include <QStringDecoder>

namespace reverse {

std::string devanagariToItrans(std::string_view text) { return kv::DevToItransString(text); }
std::string transliterationToItrans(std::string_view text) { return kv::TranslitToItransString(text); }
std::string devanagariToTransliteration(std::string_view text) { return kv::DevToTranslitString(text); }

SaveRoutine saveRoutine(Pane kind)
{
    if (kind == Pane::Itrans)
        return {kind, "Plain Text (*.txt)", "txt", true};
    return {kind, "Rich Text Format (*.rtf)", "rtf", false};
}

QString closeQuestion(Pane kind)
{
    switch (kind) {
    case Pane::Devanagari: return QStringLiteral("Do you want to save the Devanagari Text?");
    case Pane::Transliteration: return QStringLiteral("Do you want to save the transliterated text?");
    case Pane::Itrans:
    case Pane::Combined: break;
    }
    return QStringLiteral("Do you want to save the ITRANS Text?");
}

QString openFilter() { return QStringLiteral("Rich Text Format (*.rtf);;Unicode Text (*.txt);;All Files (*)"); }

int progressAfterItem(int count, int index) { return kv::conversion::ProgressPercent(count, index); }

std::optional<int> followedItem(int sourceTop, int resultItemCount)
{
    if (sourceTop < 0 || resultItemCount <= sourceTop)
        return std::nullopt;
    return sourceTop;
}

Anchors anchorsFor(int width)
{
    return {width - 143, width - 75, width - 93, width - 113, width - 226, width - 245};
}

bool looksLikeRtf(QByteArrayView file) { return file.startsWith("{\\rtf"); }

FontText fontTextOfUnicodeFile(QByteArrayView file)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(file);
    // The mark itself is not text.
    QStringDecoder decode(marked.value_or(QStringConverter::Utf8));
    const QString text = decode(file);
    FontText out;
    out.bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int byte = -1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // no byte shows a character beyond the first plane
        else
            byte = kv::richtext::byteFromShownChar(c.unicode());
        if (byte < 0) {
            out.bytes += '?';
            ++out.unmapped;
        } else {
            out.bytes += static_cast<char>(byte);
        }
    }
    return out;
}

} // namespace reverse
