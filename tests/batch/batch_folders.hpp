// The source folder of the batch window's tests: ITRANS files of every kind
// (long, short, empty, English only) and one the list's mask leaves out,
// beside an empty destination folder.
#pragma once

#include "batch_harness.hpp"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

// ITRANS with English passages, empty lines (one and several), a paragraph
// longer than the combined converter's 20 lines, bytes the formats escape
// and bytes of the upper half.
inline QByteArray verseText(int verses)
{
    QByteArray text = "## The first chapter: {notes} \\ <b> & more   spaced ##\r\n";
    for (int v = 1; v <= verses; ++v) {
        text += "dharmakShetre kurukShetre samavetA yuyutsavaH .\r\n";
        text += "mAmakAH pANDavAshchaiva kimakurvata sa~njaya .." + QByteArray::number(v) + "..\r\n";
        if (v % 7 == 0)
            text += "## an aside ## kRRiShNa uvAcha \xE9\xFF\r\n";
        text += v % 5 == 0 ? "\r\n\r\n\r\n" : "\r\n";
    }
    for (int l = 0; l < 25; ++l)
        text += "shrIgaNeshAya namaH oM namaH shivAya " + QByteArray::number(l) + "\n";
    text += "rAma rAma"; // no line end
    return text;
}

struct Fixture {
    const char *name;
    QByteArray bytes;
};

inline QList<Fixture> fixtures()
{
    return {{"gita.itx", verseText(120)}, {"short.txt", "ka kha ga\r\n"}, {"empty.itx", ""},
            {"notes.txt.bak", "##English only##\n\nsha Sha sa\n"}};
}

// A source folder with the fixtures (and one file the list's mask leaves
// out) and an empty destination folder.
struct Folders {
    QString source, destination;
};
inline Folders makeFolders(const BatchHarness &h)
{
    QDir(h.temp.path()).mkpath(QStringLiteral("src"));
    QDir(h.temp.path()).mkpath(QStringLiteral("dst"));
    Folders f{h.path(QStringLiteral("src")), h.path(QStringLiteral("dst"))};
    for (const Fixture &x : fixtures())
        writeAll(f.source + QLatin1Char('/') + QLatin1String(x.name), x.bytes);
    writeAll(f.source + QStringLiteral("/readme"), "not ITRANS");
    return f;
}
