/*
 * Gives the reverse-conversion window its decisions that need no widgets: the three conversion
 * functions the tab table points to, the save format and close question for each kind of text, the
 * open dialog's filter, the progress and scroll-following arithmetic, the positions of
 * right-anchored controls, and the reading of a Unicode text file back into font bytes.
 * fontTextOfUnicodeFile is the one part with state shared between calls: a table of
 * transliteration letters, built on first use and consulted only when the caller asks for
 * transliteration.
 */
#include "ReverseLogic.hpp"

#include <algorithm>
#include <string>

#include "kaveltor/conversion/paragraphs.hpp"
#include "kaveltor/kv.hpp"
#include "kaveltor/richtext/charmap.hpp"

#include <QHash>
#include <QStringConverter>
#include <QStringDecoder>

namespace kv::reverse {

std::string devanagariToItrans(std::string_view text) { return kv::DevToItransString(text); }
std::string transliterationToItrans(std::string_view text) { return kv::TranslitToItransString(text); }
std::string devanagariToTransliteration(std::string_view text) { return kv::DevToTranslitString(text); }

SaveRoutine saveRoutine(Pane kind)
{
    // Only ITRANS is saved as plain .txt; Devanagari, transliteration and any other kind, Combined
    // included, are saved as RTF.
    if (kind == Pane::Itrans)
        return {kind, "Plain Text (*.txt)", "txt", true};
    return {kind, "Rich Text Format (*.rtf)", "rtf", false};
}

QString closeQuestion(Pane kind)
{
    switch (kind) {
    case Pane::Devanagari: return QStringLiteral("Do you want to save the Devanagari Text?");
    case Pane::Transliteration: return QStringLiteral("Do you want to save the transliterated text?");
    // Combined falls through together with ITRANS, so it gets the ITRANS question.
    case Pane::Itrans:
    case Pane::Combined: break;
    }
    return QStringLiteral("Do you want to save the ITRANS Text?");
}

QString openFilter() { return QStringLiteral("Rich Text Format (*.rtf);;Unicode Text (*.txt);;All Files (*)"); }

int progressAfterItem(int count, int index) { return kv::conversion::ProgressPercent(count, index); }

std::optional<int> followedItem(int sourceTop, int resultItemCount)
{
    // The source's top item is followed only if the result has an item at that index: with 5
    // result items, sourceTop 4 gives 4, while sourceTop 5 or a negative top gives nothing.
    if (sourceTop < 0 || resultItemCount <= sourceTop)
        return std::nullopt;
    return sourceTop;
}

Anchors anchorsFor(int width)
{
    // Each field is the width less a fixed offset, in the order of Anchors' fields; at width 742
    // this gives help 599, close 667, clear 649, stop 629, convert 516 and a progress width of
    // 497.
    return {width - 143, width - 75, width - 93, width - 113, width - 226, width - 245};
}

// Only the leading bytes count, so a file with anything before "{\rtf", a byte-order mark
// included, is read as Unicode text.
bool looksLikeRtf(QByteArrayView file) { return file.startsWith("{\\rtf"); }

namespace {

// The transliteration font's letters (decomposed, so that a letter matches
// however the file spells it) and the bytes that show them; a letter shown
// by several bytes takes the one that is its own Codec8 character, else the
// lowest. Its marks (the accents) are letters of their own.
struct TranslitLetters {
    QHash<QString, int> byteOf;
    int longest = 1;
    TranslitLetters()
    {
        // Byte 0 is never mapped. Scanning upward lets the lowest byte keep a letter; a later byte
        // takes the letter over only when it is that letter's own character by byteFromChar,
        // because insert overwrites the earlier entry.
        for (int b = 1; b < 256; ++b) {
            const std::string utf8 = kv::richtext::translitToUtf8(std::string(1, static_cast<char>(b)));
            const QString shown = QString::fromStdString(utf8);
            const QString letter = shown.normalized(QString::NormalizationForm_D);
            const bool own = shown.size() == 1 && kv::richtext::byteFromChar(shown[0].unicode()) == b;
            if (letter.isEmpty() || (byteOf.contains(letter) && !own))
                continue;
            byteOf.insert(letter, b);
            // longest counts the UTF-16 units of the decomposed letter and bounds the match search
            // below.
            longest = std::max(longest, int(letter.size()));
        }
    }
};

} // namespace

FontText fontTextOfUnicodeFile(QByteArrayView file, bool transliteration)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(file);
    // The mark itself is not text.
    QStringDecoder decode(marked.value_or(QStringConverter::Utf8));
    QString text = decode(file);
    // Built once, on first use, and shared by every later call.
    static const TranslitLetters letters;
    // The file is decomposed the same way as the table's keys, so a precomposed letter in the file
    // can still match its decomposed key.
    if (transliteration)
        text = text.normalized(QString::NormalizationForm_D);
    FontText out;
    out.bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int byte = -1;
        if (transliteration) {
            // The longest letter of the font that starts here.
            for (int n = int(std::min<qsizetype>(letters.longest, text.size() - i)); n > 0 && byte < 0; --n) {
                const auto found = letters.byteOf.constFind(text.mid(i, n));
                if (found != letters.byteOf.cend()) {
                    byte = *found;
                    // Together with the loop's ++i, this skips all n units of the matched letter;
                    // a 2-unit letter found at i consumes i and i+1.
                    i += n - 1;
                }
            }
            // An unmatched surrogate pair is one character, so it yields a single '?' rather than
            // two.
            if (byte < 0 && c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // no byte shows a character beyond the first plane
        } else {
            // Outside transliteration each UTF-16 unit is looked up on its own, with no
            // normalization.
            byte = kv::richtext::byteFromShownChar(c.unicode());
        }
        if (byte < 0) {
            out.bytes += '?';
            ++out.unmapped;
        } else {
            out.bytes += static_cast<char>(byte);
        }
    }
    return out;
}

QString unmappedMessage(int unmapped, const QString &fileName)
{
    // For example, 1 and "a.txt" give: 1 character of a.txt has no letter in the font; it was read
    // as "?".
    return QStringLiteral("%1 %2 of %3 %4 no letter in the font; %5 read as \"?\".")
        .arg(unmapped)
        .arg(unmapped == 1 ? QStringLiteral("character") : QStringLiteral("characters"))
        .arg(fileName)
        .arg(unmapped == 1 ? QStringLiteral("has") : QStringLiteral("have"))
        .arg(unmapped == 1 ? QStringLiteral("it was") : QStringLiteral("they were"));
}

} // namespace kv::reverse
