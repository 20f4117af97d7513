// The about box without a window: the program's version, the readme file,
// the three links and the "Show Splash" value, and the box's sound.
#pragma once

#include <QByteArray>
#include <QString>

class SettingsStore;

namespace kv::about {

// The version the build gave the program; empty when it gave none.
QString programVersion();
// "Version " followed by the version ("Version " alone without one).
QString versionCaption(const QString &version);

// The readme file of the program folder (appDir ends in a slash), or an
// empty text when there is none.
QString readmePath(const QString &appDir);

// The three link targets as the settings hold them (empty when missing).
struct AboutLinks {
    QString home;  // the product's home page
    QString maker; // the maker's home page
    QString email; // the support address, a mailto link
};
AboutLinks readAboutLinks(const SettingsStore &store);
// What a link label shows for a target: the address without "mailto:", a
// web address without its scheme and trailing slash.
QString linkCaption(const QString &target);

// "Show Splash": default true, written when missing.
bool readShowSplash(SettingsStore &store);
void writeShowSplash(SettingsStore &store, bool show);

// The about box's sound: a short sung "om" (a low voice, the vowel closing
// into the hum), as a WAVE file (PCM, 16 bit, mono).
QByteArray omWave(int sampleRate = 22050);

} // namespace kv::about
