// The reverse conversion without its window: scroll following,
// the anchored controls and Unicode text files read as font text.
#include "ReverseLogic.hpp"

#include <gtest/gtest.h>

#include "kaveltor/richtext/charmap.hpp"

#include <QByteArray>
#include <QString>

using namespace kv::reverse;

TEST(ReverseScroll, TheResultFollowsOnlyToAnItemItHas)
{
    EXPECT_EQ(followedItem(0, 1), 0);
    EXPECT_EQ(followedItem(4, 5), 4);
    EXPECT_EQ(followedItem(5, 5), std::nullopt);
    EXPECT_EQ(followedItem(9, 0), std::nullopt);
    EXPECT_EQ(followedItem(-1, 3), std::nullopt); // an empty source
}

TEST(ReverseAnchors, KeepTheirDistanceFromTheRightEdge)
{
    const Anchors narrow = anchorsFor(600), wide = anchorsFor(1000);
    EXPECT_EQ(narrow, (Anchors{457, 525, 507, 487, 374, 355}));
    // Every anchored control moves with the edge; the bar grows with it.
    EXPECT_EQ(wide.helpLeft - narrow.helpLeft, 400);
    EXPECT_EQ(wide.closeLeft - narrow.closeLeft, 400);
    EXPECT_EQ(wide.convertLeft - narrow.convertLeft, 400);
    EXPECT_EQ(wide.progressWidth - narrow.progressWidth, 400);
    // The bar (from 11) ends before Convert, Convert before Stop.
    EXPECT_LT(11 + narrow.progressWidth, narrow.convertLeft);
    EXPECT_LT(narrow.convertLeft, narrow.stopLeft);
}

namespace {

QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

} // namespace

TEST(ReverseUnicodeText, IsDecodedByItsMarkAndMappedBackToFontText)
{
    // The characters a pane shows for the bytes 6B E9 C9 20 2C: the Codec8
    // letters, the font-text character U+F0C9 and the Unicode danda.
    const QString shown = QStringLiteral("k\u00E9\uF0C9 \u0964\r\nx");
    const std::string bytes("k\xE9\xC9 ,\r\nx");
    struct Case {
        const char *name;
        QByteArray file;
    };
    const Case cases[] = {
        {"UTF-8 without a mark", shown.toUtf8()},
        {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF") + shown.toUtf8()},
        {"UTF-16LE", utf16(shown, false)},
        {"UTF-16BE", utf16(shown, true)},
    };
    for (const Case &c : cases) {
        const FontText text = fontTextOfUnicodeFile(c.file);
        EXPECT_EQ(text.bytes, bytes) << c.name;
        EXPECT_EQ(text.unmapped, 0) << c.name;
    }
}

TEST(ReverseUnicodeText, ACharacterWithoutAByteBecomesAQuestionMarkAndIsCounted)
{
    // a-macron and a Devanagari letter have no byte; a character beyond the
    // first plane counts once; broken UTF-8 is no character either.
    const QString text = QStringLiteral("r\u0101m \u0915 \U0001F600?");
    const FontText read = fontTextOfUnicodeFile(utf16(text, false));
    EXPECT_EQ(read.bytes, "r?m ? ??");
    EXPECT_EQ(read.unmapped, 3);
    const FontText broken = fontTextOfUnicodeFile(QByteArray("a\xC3(b"));
    EXPECT_EQ(broken.unmapped, 1);
    EXPECT_EQ(broken.bytes, "a?(b");
}

// A transliteration text (IAST in UTF-8) read for the transliteration font:
// every letter becomes the byte that shows it, composed or not; a letter the
// font does not have becomes '?' and is counted, never another letter (the
// byte F1 of n-tilde shows s with a dot below).
TEST(ReverseUnicodeText, TransliterationLettersBecomeTheBytesThatShowThem)
{
    struct Case {
        const char *name;
        QString text;
        std::string bytes;
        int unmapped;
    };
    const Case cases[] = {
        {"composed", QStringLiteral("j\u00F1\u0101na \u1E63a\u1E6D \u1E5Bk"), "j\xEF\xE4na \xF1" "a\xF6 \xE5k", 0},
        {"decomposed", QStringLiteral("jn\u0303a\u0304na sa\u0304"), "j\xEF\xE4na s\xE4", 0},
        {"capitals and marks", QStringLiteral("\u0100gni\u1E3B m\u0310 e\u0301"), "\xC4gni\xF8 \xF0 e\xD7", 0},
        // e-acute: the font has no such letter, but e and its accent mark.
        {"accents", QStringLiteral("caf\u00E9 \u00E1"), "cafe\xD7 \xE1", 0},
        {"letters the font lacks", QStringLiteral("\u00FC\u00DF \u0915 \U0001F600"), "u?? ? ?", 4},
    };
    for (const Case &c : cases) {
        const FontText text = fontTextOfUnicodeFile(c.text.toUtf8(), true);
        EXPECT_EQ(text.bytes, c.bytes) << c.name;
        EXPECT_EQ(text.unmapped, c.unmapped) << c.name;
        // Shown again in the font, the text reads as it was (but for '?').
        if (c.unmapped == 0)
            EXPECT_EQ(QString::fromStdString(kv::richtext::translitToUtf8(text.bytes))
                          .normalized(QString::NormalizationForm_D),
                      c.text.normalized(QString::NormalizationForm_D))
                << c.name;
    }
    // The Devanagari tabs read n-tilde as before: the byte of its Codec8 character.
    EXPECT_EQ(fontTextOfUnicodeFile(QStringLiteral("\u00F1").toUtf8()).bytes, "\xF1");
    EXPECT_EQ(unmappedMessage(4, QStringLiteral("a.txt")),
              QStringLiteral("4 characters of a.txt have no letter in the font; they were read as \"?\"."));
    EXPECT_EQ(unmappedMessage(1, QStringLiteral("b.txt")),
              QStringLiteral("1 character of b.txt has no letter in the font; it was read as \"?\"."));
}

TEST(ReverseUnicodeText, TheFiveBytesWindows1252LeavesOutComeBackAsThemselves)
{
    const FontText read = fontTextOfUnicodeFile(QStringLiteral("\u0081\u008D\u008F\u0090\u009D").toUtf8());
    EXPECT_EQ(read.bytes, "\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(read.unmapped, 0);
}

TEST(ReverseOpen, AnRtfFileIsToldByItsStart)
{
    EXPECT_TRUE(looksLikeRtf("{\\rtf1\\ansi}"));
    EXPECT_FALSE(looksLikeRtf("\xFF\xFE{\0\\\0r\0t\0f\0"));
    EXPECT_FALSE(looksLikeRtf("plain {\\rtf1"));
    EXPECT_FALSE(looksLikeRtf(""));
}
