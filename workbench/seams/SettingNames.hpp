// The names of the settings values that several windows read or write, as
// they stand in the settings store.
#pragma once

#include "Panes.hpp"

#include <QString>

namespace names {
inline const QString DefaultDirectory = QStringLiteral("Default Directory");
inline const QString ItransDirectory = QLatin1String(paneFacts(Pane::Itrans).folderValue);
inline const QString DevanagariDirectory = QLatin1String(paneFacts(Pane::Devanagari).folderValue);
inline const QString TransliterationDirectory = QLatin1String(paneFacts(Pane::Transliteration).folderValue);
inline const QString CombinedDirectory = QLatin1String(paneFacts(Pane::Combined).folderValue);
inline const QString OpenDirectory = QStringLiteral("Open Directory");
inline const QString Ribbonbar = QStringLiteral("Ribbonbar");
inline const QString ShowSplash = QStringLiteral("Show Splash");
inline const QString UseLdCode = QStringLiteral("Use ld Code");
inline const QString UseKshCode = QStringLiteral("Use ksh Code");
inline const QString UseHalantaYa = QStringLiteral("Use Halanta-Ya");
// The layout of new document windows.
inline const QString ItransBottom = QStringLiteral("ITRANS Bottom");
inline const QString ConversionTiled = QStringLiteral("Conversion Tiled");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
inline const QString WindowState = QStringLiteral("WindowState");
inline const QString ItransBackground = QLatin1String(paneFacts(Pane::Itrans).backgroundValue);
inline const QString DevanagariBackground = QLatin1String(paneFacts(Pane::Devanagari).backgroundValue);
inline const QString TransliterationBackground = QLatin1String(paneFacts(Pane::Transliteration).backgroundValue);
inline const QString CombinedBackground = QLatin1String(paneFacts(Pane::Combined).backgroundValue);
// The three link targets are deployment settings.
inline const QString HomePageLink = QStringLiteral("Kaveltor Home Page");
inline const QString MakerPageLink = QStringLiteral("Velmora Haven Home Page");
inline const QString EmailQueryLink = QStringLiteral("Send Email Query");
// The classic tool bars' places and visibility, as the window keeps them.
inline const QString ToolbarLayout = QStringLiteral("Topbar");
} // namespace names
