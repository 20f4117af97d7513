// The about box without a window: the version caption, the readme, the link
// captions, "Show Splash", and the sound it plays.
#include "AboutLogic.hpp"

#include "kaveltor/platform/SettingsStore.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using kv::about::AboutLinks;
using kv::about::linkCaption;
using kv::about::omWave;
using kv::about::programVersion;
using kv::about::readShowSplash;
using kv::about::readmePath;
using kv::about::versionCaption;
using kv::about::writeShowSplash;

namespace {

// The header fields and samples of one parsed file; each 16-bit sample is divided by 32768.
struct Wave {
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    QList<double> samples; // -1 .. 1
};

// Reads the one format and one data chunk of a PCM WAVE file; fails the
// test when the header is not what a player expects.
Wave parse(const QByteArray &bytes)
{
    Wave w;
    // 44 bytes covers the RIFF header, a 16-byte fmt chunk and the data chunk header, with no
    // other chunks in between.
    EXPECT_GE(bytes.size(), 44);
    EXPECT_EQ(bytes.left(4), "RIFF");
    // The RIFF size counts every byte after its own 8-byte header.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 16), 16u);
    w.format = qFromLittleEndian<quint16>(bytes.constData() + 20);
    w.channels = qFromLittleEndian<quint16>(bytes.constData() + 22);
    w.rate = qFromLittleEndian<quint32>(bytes.constData() + 24);
    // A byte rate of rate × 2 and a block size of 2 hold only for one channel of 16-bit samples.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 28), w.rate * 2); // bytes per second
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 32), 2);          // block size
    w.bits = qFromLittleEndian<quint16>(bytes.constData() + 34);
    EXPECT_EQ(bytes.mid(36, 4), "data");
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + 40);
    EXPECT_EQ(size, quint32(bytes.size() - 44));
    // i + 1 < size skips any odd trailing byte; each byte pair is a little-endian signed sample,
    // so 16384 reads as 0.5.
    for (quint32 i = 0; i + 1 < size; i += 2)
        w.samples.append(qFromLittleEndian<qint16>(bytes.constData() + 44 + i) / 32768.0);
    return w;
}

double rms(const QList<double> &s, qsizetype from, qsizetype count)
{
    double sum = 0;
    for (qsizetype i = from; i < from + count; ++i)
        sum += s[i] * s[i];
    // The root mean square of count samples starting at from; a sine of amplitude 0.5 gives about
    // 0.35.
    return std::sqrt(sum / double(count));
}

} // namespace

TEST(AboutVersion, CaptionIsVersionFollowedByTheBuildsVersion)
{
    // The caption is "Version " followed by the text exactly as given.
    EXPECT_EQ(versionCaption(QStringLiteral("1.2")), QStringLiteral("Version 1.2"));
    // Without a version the label reads "Version " alone.
    EXPECT_EQ(versionCaption(QString()), QStringLiteral("Version "));
    EXPECT_FALSE(programVersion().isEmpty());
}

TEST(AboutReadme, OnlyAReadmeFileOfTheProgramFolder)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    EXPECT_TRUE(readmePath(appDir).isEmpty());
    // readmePath must check for a file, not merely for a name that exists.
    QDir(dir.path()).mkdir(QStringLiteral("readme.txt")); // a folder of that name is no readme
    EXPECT_TRUE(readmePath(appDir).isEmpty());
    QDir(dir.path()).rmdir(QStringLiteral("readme.txt"));
    QFile f(appDir + QStringLiteral("readme.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(readmePath(appDir), appDir + QStringLiteral("readme.txt"));
}

TEST(AboutLinks, CaptionsShowTheAddress)
{
    const struct {
        const char *target, *caption;
    } cases[] = {{"https://example.org/kaveltor/", "example.org/kaveltor"},
                 {"http://example.org", "example.org"},
                 {"https://example.org/", "example.org"},
                 {"mailto:support@example.org", "support@example.org"},
                 {"MAILTO:help@example.org", "help@example.org"},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(linkCaption(QLatin1String(c.target)), QLatin1String(c.caption)) << c.target;
}

TEST(AboutShowSplash, DefaultIsTrueAndWrittenWhenMissing)
{
    MemorySettingsStore store;
    EXPECT_TRUE(readShowSplash(store));
    // Reading a missing setting returns true and also stores 1.
    EXPECT_EQ(store.readValue(QStringLiteral("Show Splash")).toInt(), 1);
    writeShowSplash(store, false);
    EXPECT_EQ(store.readValue(QStringLiteral("Show Splash")).toInt(), 0);
    EXPECT_FALSE(readShowSplash(store));
    store.writeValue(QStringLiteral("Show Splash"), 7); // any non-zero number reads as true
    EXPECT_TRUE(readShowSplash(store));
}

TEST(AboutSound, IsAShortPcmWaveWithoutClicksOrClipping)
{
    const Wave w = parse(omWave(22050));
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 22050u);
    // The duration is samples divided by rate; for example, 33075 samples at 22050 Hz is 1.5 s.
    const double seconds = double(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 2.5);
    double peak = 0;
    for (double s : w.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3); // audible
    EXPECT_LT(peak, 0.9); // not clipped
    // It starts and ends in silence: no click at either end.
    const qsizetype tenMs = w.rate / 100;
    EXPECT_LT(std::abs(w.samples.first()), 0.01);
    EXPECT_LT(std::abs(w.samples.last()), 0.01);
    EXPECT_LT(rms(w.samples, 0, tenMs), 0.02);
    EXPECT_LT(rms(w.samples, w.samples.size() - tenMs, tenMs), 0.02);
    // A tenth of a second taken a third of the way in must be clearly louder than the quiet ends.
    EXPECT_GT(rms(w.samples, w.samples.size() / 3, 10 * tenMs), 0.1);
}

TEST(AboutSound, LastsAsLongAtEverySampleRate)
{
    const Wave low = parse(omWave(11025));
    const Wave high = parse(omWave(44100));
    // Four times the rate must give four times the samples (11025 × 4 = 44100), so the length in
    // seconds does not depend on the rate.
    EXPECT_EQ(high.samples.size(), 4 * low.samples.size());
}
