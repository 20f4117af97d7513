// The fixture text of the reverse-conversion window's tests: its items as
// ITRANS, as font text, as an RTF file; filling a source and running a tab.
#pragma once

#include "chain.hpp"
#include "reverse_harness.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/export.hpp"

#include <QFile>
#include <QtTest>

#include <string>
#include <vector>

// The fixture text as ITRANS, item by item: two lines, an empty line, a
// line of three runs (its middle word in another style) and a line. The
// font text of each converts back to exactly this.
inline const std::vector<std::string> kItems = {
    "yadaa yadaa hi dharmasya glaanirbhavati bhaarata.",
    "gururbrahmaa gururviShNurgururdevo maheshvaraH.",
    "",
    "karmaNyevaadhikaaraste ",
    "maa",
    " phaleShu kadaachana.",
    "na jaayate mriyate vaa kadaachin",
};
// Its paragraphs, as the items they hold.
inline const std::vector<std::vector<int>> kParagraphs = {{0}, {1}, {2}, {3, 4, 5}, {6}};

// Font text of an ITRANS text, as the source of a tab holds it: Devanagari,
// or transliteration on the second tab.
inline std::string fontText(int tab, const std::string &itrans)
{
    const kvtest::ChainOptions o;
    return tab == 1 ? kvtest::translitChain(itrans, o) : kvtest::devanagariChain(itrans, o);
}

inline QStringList itemsOf(const kv::richtext::RichPane *pane)
{
    QStringList out;
    for (int i = 0; i < pane->itemCount(); ++i) {
        const std::string bytes = pane->itemText(i);
        out.append(QString::fromLatin1(bytes.data(), qsizetype(bytes.size())));
    }
    return out;
}

inline QString latin1(const std::string &bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }

inline void writeBytes(const QString &path, const std::string &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture written by our RTF exporter: the middle word bold.
inline QString writtenByExporter(const QString &dir, int tab)
{
    using kv::richtext::TextStyle;
    TextStyle base = tab == 1 ? TextStyle{"Transliteration", "URW Palladio IT", 14} : TextStyle{"Devanagari", "Vedika One", 16};
    TextStyle bold = base;
    bold.bold = true;
    kv::richtext::StyledDocument doc;
    doc.styles = {base, bold};
    for (const std::vector<int> &paragraph : kParagraphs) {
        doc.addParagraph(0);
        for (int i : paragraph)
            doc.appendInline(fontText(tab, kItems[std::size_t(i)]), i == 4 ? 1 : 0);
    }
    const QString path = dir + QStringLiteral("/exporter.rtf");
    writeBytes(path, kv::richtext::exportRtf(doc));
    return path;
}

// Source text of n items, each the fixture's last line.
inline void fillSource(kv::richtext::RichPane *source, int tab, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += fontText(tab, kItems.back()) + (i + 1 < n ? "\r\n" : "");
    kv::richtext::StyledDocument doc = kv::richtext::documentFromPlainText(text, tab == 1 ? 1 : 0);
    doc.styles = source->textStyles()->styles();
    source->setContent(doc);
}

inline void convertAndWait(TReverseForm *f, int tab)
{
    f->PageControl1->setCurrentIndex(tab);
    f->btnConvert1Click();
    waitUntil([f, tab] { return !f->isConverting(tab); });
}
