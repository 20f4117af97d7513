// How the main window opens the options dialog and takes its results.
//
// The main window fills an OptionsHost each time its Options command runs
// and hands it to the dialog function the start-up gave it (none: the
// Options commands stay disabled). The dialog reads and writes the settings
// through the host's store and hands back what the main window applies
// itself: the conversion options and the toolbar system after OK, and the
// fonts of the reset.
#pragma once

#include "kaveltor/conversion/chains.hpp"

#include <QString>

#include <functional>

class Asker;
class QWidget;
class SettingsStore;

// What OK hands back.
struct OptionsChoice {
    kv::conversion::ConversionOptions conversion;
    int toolbarChoice = 0; // 0 the ribbon, 1 the classic tool bars
};

struct OptionsHost {
    SettingsStore *settings = nullptr;
    Asker *asker = nullptr;
    QWidget *parent = nullptr; // the dialog is modal over it
    bool ribbonMode = true;    // the toolbar system in force
    // After OK: the options take effect from the next conversion call, the
    // toolbar system switches as the ribbon's Toolbar Style group does.
    std::function<void(const OptionsChoice &)> apply;
    // The reset of the fonts: a group (0 ITRANS, 1 Devanagari, 2
    // transliteration, 3 English) gets the font name and size, black, no
    // font style; the font menus' check marks stay as they are.
    std::function<void(int group, const QString &family, int size)> resetFont;
};

// Shows the dialog modally and returns when it has closed.
using OptionsDialog = std::function<void(const OptionsHost &)>;
