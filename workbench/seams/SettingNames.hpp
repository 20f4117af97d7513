// The names of the settings values that several windows read or write, as
// they stand in the settings store.
#pragma once

#include <QString>

namespace names {
inline const QString DefaultDirectory = QStringLiteral("Default Directory");
inline const QString ItransDirectory = QStringLiteral("Itrans Directory");
inline const QString DevanagariDirectory = QStringLiteral("Devanagari Directory");
inline const QString TransliterationDirectory = QStringLiteral("Transliteration Directory");
inline const QString CombinedDirectory = QStringLiteral("Combined Conversion Directory");
inline const QString OpenDirectory = QStringLiteral("Open Directory");
inline const QString Ribbonbar = QStringLiteral("Ribbonbar");
inline const QString ShowSplash = QStringLiteral("Show Splash");
inline const QString UseLdCode = QStringLiteral("Use ld Code");
inline const QString UseKshCode = QStringLiteral("Use ksh Code");
inline const QString UseHalantaYa = QStringLiteral("Use Halanta-Ya");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
inline const QString WindowState = QStringLiteral("WindowState");
inline const QString ItransBackground = QStringLiteral("Itrans Background Color");
inline const QString DevanagariBackground = QStringLiteral("Devanagari Background Color");
inline const QString TransliterationBackground = QStringLiteral("Transliteration Background Color");
inline const QString CombinedBackground = QStringLiteral("Combined Conversion Background Color");
// The three link targets are deployment settings.
inline const QString HomePageLink = QStringLiteral("Kaveltor Home Page");
inline const QString MakerPageLink = QStringLiteral("Velmora Haven Home Page");
inline const QString EmailQueryLink = QStringLiteral("Send Email Query");
// The classic tool bars' places and visibility, as the window keeps them.
inline const QString ToolbarLayout = QStringLiteral("Topbar");
} // namespace names
