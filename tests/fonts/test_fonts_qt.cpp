// The shipped display fonts as Qt draws them: every code, in a word, decoded
// through the Windows-1252 table, draws ink in the font itself and never
// falls back to another font; shown through the font-text range (U+F000 +
// byte, as the workbench's panes show font text) it draws the same picture.
#include <kaveltor/codeset.hpp>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

namespace cs = kv::codeset;

namespace {

// Each int is cut to a char, so codes from 0x80 up are stored as negative chars; decode and
// fontText turn them back into unsigned bytes.
QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(static_cast<char>(c));
    return b;
}

// Maps each byte through cs::kCodec8; the cast to std::uint8_t is needed because char may be
// signed, and a byte of 0x80 or more would otherwise index below the table.
QString decode(const QByteArray &bytes)
{
    QString s;
    for (char c : bytes)
        s += QChar(cs::kCodec8[static_cast<std::uint8_t>(c)]);
    return s;
}

// The font-text characters of the bytes.
QString fontText(const QByteArray &bytes)
{
    QString s;
    for (char c : bytes)
        s += QChar(static_cast<char16_t>(0xF000 + static_cast<std::uint8_t>(c)));
    return s;
}

// Keeps the picture together with the fonts Qt really used, so a glyph that was silently taken
// from another font can be detected.
struct Drawn {
    QImage image;
    QStringList families; // of every glyph run
    QStringList styles;
    // Glyph index 0 is a font's missing-glyph slot, so each 0 in a run counts one character the
    // font could not supply.
    int missingGlyphs = 0;
};

Drawn draw(const QFont &font, const QString &text)
{
    Drawn d;
    // One line with no width set, so the whole text is laid out on that single line.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Qt makes a separate glyph run for each font it uses, so a fallback shows up as another
    // family in the list.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        d.families << run.rawFont().familyName();
        d.styles << run.rawFont().styleName();
        for (quint32 g : run.glyphIndexes())
            d.missingGlyphs += g == 0;
    }
    // Every drawing uses the same canvas and the same origin (60, 30), so two pictures are equal
    // only when the glyphs come out pixel for pixel the same.
    d.image = QImage(320, 140, QImage::Format_Grayscale8);
    d.image.fill(Qt::white);
    QPainter p(&d.image);
    p.setPen(Qt::black);
    layout.draw(&p, QPointF(60, 30));
    return d;
}

int inkPixels(const QImage &img)
{
    // Counts pixels darker than mid-grey; the background is filled white, so any drawn glyph gives
    // a count above zero.
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const uchar *row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            n += row[x] < 128;
    }
    return n;
}

// A Devanagari code in a word: a sign after the consonant na (6E), a prefix
// before ka (6B) or na, everything else on its own.
QByteArray devanagariWord(const cs::DevCode &d)
{
    using C = cs::DevClass;
    const int code = d.code;
    if (code == 0x69)
        return bytes({code, 0x6E});
    // A nukta code goes in front of 66 when it is 96, and in front of ka otherwise.
    if (d.cls == C::Nukta)
        return bytes({code, code == 0x96 ? 0x66 : 0x6B});
    switch (d.cls) {
    case C::VowelSign: case C::Sign: case C::Reph: case C::Halant: case C::Accent: case C::FollowForm:
        return bytes({0x6E, code});
    default:
        return bytes({code});
    }
}

// Returns the first family name of the registered file, or an empty QString when Qt cannot load
// it, which fails the comparison in initTestCase.
QString loadFont(const char *file)
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(KV_FONT_DIR "/") + file);
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.value(0);
}

} // namespace

class FontsQt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // All four Palladio files must report one family; the tests below tell them apart by style
        // name.
        QCOMPARE(loadFont("VedikaOne.ttf"), QStringLiteral("Vedika One"));
        for (const char *f : {"paitr.ttf", "paitb.ttf", "paiti.ttf", "paitbi.ttf"})
            QCOMPARE(loadFont(f), QStringLiteral("URW Palladio IT"));
    }

    void everyDevanagariCodeDrawsInTheFont()
    {
        const QFont font = QFontDatabase::font(QStringLiteral("Vedika One"), QStringLiteral("Regular"), 40);
        int checked = 0;
        for (const cs::DevCode &d : cs::kDevanagari) {
            // These classes have no ink of their own to check, so they are skipped.
            if (d.cls == cs::DevClass::Unused || d.cls == cs::DevClass::Control ||
                d.cls == cs::DevClass::Blank)
                continue;
            const QByteArray word = devanagariWord(d);
            const Drawn w = draw(font, decode(word));
            const QString what = QStringLiteral("code %1").arg(d.code, 2, 16, QLatin1Char('0'));
            QVERIFY2(inkPixels(w.image) > 0, qPrintable(what + " draws nothing"));
            QVERIFY2(w.missingGlyphs == 0, qPrintable(what + " has no glyph"));
            for (const QString &family : w.families)
                QVERIFY2(family == QStringLiteral("Vedika One"), qPrintable(what + " falls back to " + family));
            // The same word shown through the font-text range must give exactly the same picture.
            QVERIFY2(draw(font, fontText(word)).image == w.image, qPrintable(what + " differs at U+F000 + byte"));
            // a sign or prefix must add ink to its consonant
            if (word.size() == 2) {
                QByteArray baseOnly = word;
                // Removes the tested code, which leaves only its base consonant; for the word {6E,
                // code} what remains is {6E}.
                baseOnly.remove(word.indexOf(static_cast<char>(d.code)), 1);
                QVERIFY2(w.image != draw(font, decode(baseOnly)).image,
                         qPrintable(what + " adds nothing to its base"));
            }
            ++checked;
        }
        // Guards against the loop skipping nearly all codes and passing with little checked.
        QVERIFY(checked > 200);
    }

    void devanagariWords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row's bytes are drawn three ways in devanagariWords.
        QTest::newRow("namaste") << QByteArray("\x6E\x6D\x53\x74\x65");
        QTest::newRow("saMskRRitam") << QByteArray("\x73\x3C\x53\x6B\xAB\x74\x6D\x21");
        QTest::newRow("kurvanti") << QByteArray("\x6B\x85\x76\x52\x69\x4E\x74");
        QTest::newRow("dharmaM") << QByteArray("\x78\x6D\xA1");
        QTest::newRow("qa .Da") << QByteArray("\x88\x6B\x20\x96\x66");
        QTest::newRow("80-9F signs") << QByteArray("\x6E\x82\x6E\x83\x84\x6B\x85\x86\x87\x6E\x89\x8A\x8B\x8C"
                                                   "\x91\x92\x93\x94\x95\x6E\x97\x98\x99\x6E\x9A\x6E\x9B\x6B\x9C\x9F");
    }

    void devanagariWords()
    {
        QFETCH(QByteArray, bytes);
        const QFont font = QFontDatabase::font(QStringLiteral("Vedika One"), QStringLiteral("Regular"), 40);
        // The bytes are read through the codec table, as Latin-1 (byte b becomes U+00b) and as
        // font text; each reading must draw ink with no missing glyph and no other font.
        for (const QString &text : {decode(bytes), QString::fromLatin1(bytes), fontText(bytes)}) {
            const Drawn w = draw(font, text);
            QVERIFY(inkPixels(w.image) > 0);
            QCOMPARE(w.missingGlyphs, 0);
            for (const QString &family : w.families)
                QCOMPARE(family, QStringLiteral("Vedika One"));
        }
    }

    void everyTransliterationCodeDrawsInEachStyle_data()
    {
        QTest::addColumn<QString>("style");
        for (const char *s : {"Regular", "Bold", "Italic", "Bold Italic"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void everyTransliterationCodeDrawsInEachStyle()
    {
        QFETCH(QString, style);
        const QFont font = QFontDatabase::font(QStringLiteral("URW Palladio IT"), style, 32);
        int checked = 0;
        // Space and the control codes below 0x21 are never checked.
        for (int b = 0x21; b < 0x100; ++b) {
            // True when b is the code or the upper-case code of any special entry.
            const bool special = std::any_of(std::begin(cs::kTranslitSpecials), std::end(cs::kTranslitSpecials),
                                             [b](const cs::TranslitSpecial &s) { return s.code == b || s.upper == b; });
            // Bytes with no reading that are not special are skipped, but 28, 29 and B7 are
            // checked anyway.
            if (cs::kTranslitReading[b].empty() && !special && b != 0x28 && b != 0x29 && b != 0xB7)
                continue;
            // the accent marks sit on the letter before them
            const QByteArray word = (b == 0xD7 || b == 0xF7 || b == 0xDE) ? bytes({'o', b}) : bytes({b});
            const Drawn w = draw(font, decode(word));
            const QString what = QStringLiteral("%1 code %2").arg(style).arg(b, 2, 16, QLatin1Char('0'));
            QVERIFY2(inkPixels(w.image) > 0, qPrintable(what + " draws nothing"));
            QVERIFY2(w.missingGlyphs == 0, qPrintable(what + " has no glyph"));
            for (const QString &family : w.families)
                QVERIFY2(family == QStringLiteral("URW Palladio IT"), qPrintable(what + " falls back to " + family));
            // Catches a style request that Qt answers with a different face of the family.
            for (const QString &s : w.styles)
                QVERIFY2(s == style, qPrintable(what + " drawn in style " + s));
            QVERIFY2(draw(font, fontText(word)).image == w.image, qPrintable(what + " differs at U+F000 + byte"));
            ++checked;
        }
        // Guards against the filter skipping nearly every byte.
        QVERIFY(checked > 100);
    }
};

QTEST_MAIN(FontsQt)
#include "test_fonts_qt.moc"
