/*
 * Holds the about box's logic without widgets: the version and readme lookup, link targets read
 * from the settings store and their captions, the Show Splash flag, and a synthesized sung tone.
 * omWave adds harmonics of a fundamental, each weighted by resonance curves that blend from one
 * set to another over time. It then shapes the sum with an envelope, scales it to its peak and
 * writes a 44-byte WAVE header followed by 16-bit samples.
 */
#include "AboutLogic.hpp"

#include "SettingNames.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QFileInfo>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kv::about {

QString programVersion()
{
#ifdef KV_VERSION
    return QStringLiteral(KV_VERSION);
#else
    return {};
#endif
}

QString versionCaption(const QString &version) { return QStringLiteral("Version ") + version; }

QString readmePath(const QString &appDir)
{
    const QString path = appDir + QStringLiteral("readme.txt");
    // A missing path or a folder both give an empty text.
    return QFileInfo(path).isFile() ? path : QString();
}

AboutLinks readAboutLinks(const SettingsStore &store)
{
    return {store.readString(names::HomePageLink, {}), store.readString(names::MakerPageLink, {}),
            store.readString(names::EmailQueryLink, {})};
}

QString linkCaption(const QString &target)
{
    const QUrl url(target.trimmed());
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return url.path();
    // Removing the scheme leaves the leading slashes of the authority, which the loop strips; any
    // trailing slash still left is chopped once.
    QString text = url.toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash);
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

bool readShowSplash(SettingsStore &store) { return store.boolOrDefault(names::ShowSplash, true); }

void writeShowSplash(SettingsStore &store, bool show)
{
    store.writeBool(names::ShowSplash, show);
    // Flushed at once, so the choice survives even if the program ends abnormally.
    store.flush();
}

namespace {

// How strongly a vocal tract shaped for a vowel passes a frequency: a sum of
// resonances (centre, width, gain).
struct Formant {
    double centre, width, gain;
};

double passes(double frequency, const Formant *formants, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const double d = (frequency - formants[i].centre) / formants[i].width;
        // Each resonance gives its full gain at the centre and half at one width away. For 500 Hz
        // against vowelO: 1.0 + 0.45/7.25 + 0.06/50 ≈ 1.063.
        sum += formants[i].gain / (1 + d * d);
    }
    return sum;
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void putLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

QByteArray omWave(int sampleRate)
{
    constexpr double seconds = 1.6;
    constexpr double fundamental = 136.1;
    constexpr int harmonics = 16;
    // "o": resonances near 500 and 850 Hz; "m": the nasal hum, low and narrow.
    constexpr Formant vowelO[] = {{500, 110, 1.0}, {850, 140, 0.45}, {2600, 300, 0.06}};
    constexpr Formant hum[] = {{260, 90, 1.0}, {1000, 200, 0.05}};
    // At the default rate, 1.6 × 22050 = 35280 frames.
    const int frames = int(seconds * sampleRate);
    std::vector<double> samples(std::size_t(frames), 0.0);
    std::vector<double> phase(harmonics + 1, 0.0);
    const double twoPi = 2 * std::numbers::pi;
    double peak = 0;
    for (int n = 0; n < frames; ++n) {
        const double t = double(n) / sampleRate;
        const double closing = smoothstep(0.45 * seconds, 0.7 * seconds, t);
        // A slow vibrato once the voice has settled.
        const double vibrato = 1 + 0.004 * smoothstep(0.2, 0.6, t) * std::sin(twoPi * 5.2 * t);
        double v = 0;
        for (int k = 1; k <= harmonics; ++k) {
            const double f = k * fundamental * vibrato;
            // Harmonics at or above half the sample rate are skipped; at 22050 the highest, 16 ×
            // 136.1 ≈ 2178 Hz, stays well below.
            if (f >= sampleRate / 2.0)
                break;
            const double gain = (1 - closing) * passes(f, vowelO, 3) + closing * passes(f, hum, 2);
            // Each harmonic keeps its own running phase, so the vibrato changes the frequency
            // without jumps in the wave.
            phase[std::size_t(k)] += twoPi * f / sampleRate;
            // Higher harmonics are weakened by 1/sqrt(k) before the resonance gain shapes them.
            v += gain / std::sqrt(double(k)) * std::sin(phase[std::size_t(k)]);
        }
        // Soft onset, a long fade at the end.
        const double envelope = smoothstep(0, 0.12, t) * (1 - smoothstep(seconds - 0.55, seconds, t));
        v *= envelope;
        samples[std::size_t(n)] = v;
        peak = std::max(peak, std::abs(v));
    }
    // The loudest sample maps to 0.6 × 32767 ≈ 19660; an all-silent signal gets scale 0 and stays
    // zero.
    const double scale = peak > 0 ? 0.6 * 32767 / peak : 0;

    QByteArray out;
    const quint32 dataBytes = quint32(frames) * 2;
    out.append("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus the data, 36 + 70560
    // at the default rate.
    putLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    putLe32(out, 16);
    putLe16(out, 1); // PCM
    putLe16(out, 1); // mono
    putLe32(out, quint32(sampleRate));
    // Byte rate and block align follow from mono 16-bit samples: two bytes per frame.
    putLe32(out, quint32(sampleRate) * 2);
    putLe16(out, 2);
    putLe16(out, 16);
    out.append("data", 4);
    putLe32(out, dataBytes);
    for (double s : samples)
        putLe16(out, quint16(qint16(std::lround(s * scale))));
    return out;
}

} // namespace kv::about
