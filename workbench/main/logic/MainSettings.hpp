// The main window's values in the settings store: their names and defaults,
// what the start reads (writing each missing value with its default first),
// and what the exit writes back.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "SettingNames.hpp"
#include "kaveltor/platform/Shell.hpp" // isAllowedLink

class SettingsStore;

namespace kv::main {


struct LinkDefaults {
    static QString homePage() { return QStringLiteral("https://example.org/kaveltor/"); }
    static QString makerPage() { return QStringLiteral("https://example.org/"); }
    static QString emailQuery() { return QStringLiteral("mailto:support@example.org"); }
};


// The four font groups of the Font menus.
struct FontPreset {
    QString item; // menu item name
    int size;     // its Tag: the point size
};
struct FontGroupSpec {
    QString word;        // first word of the value names
    QString family;      // the preset family and the default font name
    int defaultSize;
    QString defaultItem;
    QString otherItem;
    QList<FontPreset> presets;
};
struct FontSpec {
    QString family;
    int size = 0;
    int colour = 0; // $00BBGGRR
    bool bold = false, italic = false, underline = false, strikeout = false;
    bool operator==(const FontSpec &) const = default;
};
struct FontGroupState {
    QString checkedItem;
    FontSpec font; // the text style's font
};

enum FontGroupIndex { FontItrans = 0, FontDevanagari = 1, FontTransliteration = 2, FontEnglish = 3 };
// ITRANS, Devanagari, transliteration, English.
const QList<FontGroupSpec> &fontGroups();
// The group as designed: its default item checked, its default font, black.
FontGroupState designFontGroup(const FontGroupSpec &spec);

struct StartupSettings {
    QString defaultDirectory, openDirectory;
    QString itransDirectory, devanagariDirectory, transliterationDirectory, combinedDirectory;
    int ribbonbarValue = 0;
    bool ribbonMode = true;
    bool showSplash = true;
    bool useLdCode = false, useKshCode = false, useHalantaYa = false;
    int width = 800, height = 600, windowState = 0;
    QStringList recent; // "N11" to "N91"
    QList<FontGroupState> fonts; // in fontGroups() order
    QString homePageLink, makerPageLink, emailQueryLink;
    QByteArray toolbarLayout;
};

// Every value the main window needs at start, each written with its default
// when missing and then read. Values of the wrong type read as the default.
StartupSettings readStartupSettings(SettingsStore &store, const QString &documentsFolder);

// A stored window size as the window takes it: within the screen's available
// size and not below the window's minimum (a broken settings file must not
// ask for a window larger than the screen).
QSize fitWindowSize(QSize stored, QSize minimum, QSize available);

// One font group at start: defaults written when missing, then the stored
// menu item applied to the design state.
FontGroupState readFontGroup(SettingsStore &store, const FontGroupSpec &spec);

struct ExitSettings {
    QList<FontGroupState> fonts; // in fontGroups() order
    QStringList recent;          // from RecentFiles::savedValues()
    int width = 800, height = 600, windowState = 0;
    bool ribbonMode = true;
    QByteArray toolbarLayout;
};

// The exit writes: fonts, recent files, window size and state, toolbar
// system. False when the store could not be written (the exit goes on).
bool writeExitSettings(SettingsStore &store, const ExitSettings &exit);

} // namespace kv::main
