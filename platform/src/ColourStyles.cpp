/*
 * Holds a fixed table of named colour schemes and builds Qt style sheets from them for tool bars,
 * the ribbon and the application menu. Each sheet builder looks up a scheme by its enum value,
 * returns an empty string when none matches, and fills numbered placeholders with colour names.
 * Two values are derived rather than stored: gradient runs from the scheme's top colour to its
 * bottom colour, and disabledText averages the text and bottom colours.
 */
#include "kaveltor/platform/ColourStyles.hpp"

const QList<ColourStyleInfo> &colourStyles()
{
    // A function-local static is built once, on the first call, and lives for the rest of the
    // program, so the pointers colourStyleInfo hands out stay valid.
    static const QList<ColourStyleInfo> styles{
        {ColourStyle::Office2003Blue, QStringLiteral("Office 2003 Blue"), QColor(QRgb(0xDDECFE)), QColor(QRgb(0x81A9E2)),
         QColor(QRgb(0x3B619C)), QColor(QRgb(0xFFD38C)), QColor(QRgb(0x000000)), QColor(QRgb(0xC3DAF9))},
        {ColourStyle::Office2003Silver, QStringLiteral("Office 2003 Silver"), QColor(QRgb(0xF3F4FA)), QColor(QRgb(0xB7B6CB)),
         QColor(QRgb(0x7C7C94)), QColor(QRgb(0xFFD38C)), QColor(QRgb(0x000000)), QColor(QRgb(0xE0E0EA))},
        {ColourStyle::Office2003Olive, QStringLiteral("Office 2003 Olive"), QColor(QRgb(0xF4F7DE)), QColor(QRgb(0xB7C691)),
         QColor(QRgb(0x608058)), QColor(QRgb(0xFFD38C)), QColor(QRgb(0x000000)), QColor(QRgb(0xE2E8C4))},
        {ColourStyle::Office2003Classic, QStringLiteral("Office 2003 Classic"), QColor(QRgb(0xF9F8F7)), QColor(QRgb(0xD4D0C8)),
         QColor(QRgb(0x808080)), QColor(QRgb(0xC1D2EE)), QColor(QRgb(0x000000)), QColor(QRgb(0xE8E6E1))},
        {ColourStyle::Office2007Luna, QStringLiteral("Office 2007 Luna"), QColor(QRgb(0xE3EFFF)), QColor(QRgb(0xAFD2FF)),
         QColor(QRgb(0x6593CF)), QColor(QRgb(0xFFE7A2)), QColor(QRgb(0x15428B)), QColor(QRgb(0xBFDBFF))},
        {ColourStyle::Office2007Obsidian, QStringLiteral("Office 2007 Obsidian"), QColor(QRgb(0x5A5A5A)),
         QColor(QRgb(0x353535)), QColor(QRgb(0x1F1F1F)), QColor(QRgb(0xFFD86B)), QColor(QRgb(0xFFFFFF)), QColor(QRgb(0x535353))},
        {ColourStyle::Whidbey, QStringLiteral("Whidbey Style"), QColor(QRgb(0xFAF9F5)), QColor(QRgb(0xE5E2D7)),
         QColor(QRgb(0xC0BEB3)), QColor(QRgb(0xC1D2EE)), QColor(QRgb(0x000000)), QColor(QRgb(0xEFEDE5))},
        {ColourStyle::Office2007Silver, QStringLiteral("Office 2007 Silver"), QColor(QRgb(0xF2F4F7)), QColor(QRgb(0xD2D7DF)),
         QColor(QRgb(0x9199A4)), QColor(QRgb(0xFFE7A2)), QColor(QRgb(0x4C535C)), QColor(QRgb(0xDDE1E7))},
        {ColourStyle::OfficeXP, QStringLiteral("Office XP"), QColor(QRgb(0xFCFCFC)), QColor(QRgb(0xDBD8D1)),
         QColor(QRgb(0x8A867A)), QColor(QRgb(0xB6BDD2)), QColor(QRgb(0x000000)), QColor(QRgb(0xF0EFEA))},
    };
    return styles;
}

const ColourStyleInfo *colourStyleInfo(ColourStyle style)
{
    // Linear search over the table; the first entry with a matching style wins.
    for (const ColourStyleInfo &info : colourStyles()) {
        if (info.style == style)
            return &info;
    }
    // An unknown style gives null, and each sheet builder then returns an empty sheet.
    return nullptr;
}

namespace {

// Text of a disabled command: the style's text colour faded halfway into
// its background.
QString disabledText(const ColourStyleInfo &s)
{
    // Integer average per channel, rounding down: 0 and 195 give 97.
    auto mix = [](int a, int b) { return (a + b) / 2; };
    return QColor(mix(s.text.red(), s.bottom.red()), mix(s.text.green(), s.bottom.green()),
                  mix(s.text.blue(), s.bottom.blue()))
        .name();
}

QString gradient(const ColourStyleInfo &s)
{
    // x and y run from 0 to 1 over the widget, so x2:0, y2:1 makes a vertical gradient with top at
    // the upper edge and bottom at the lower.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(s.top.name(), s.bottom.name());
}

} // namespace

QString toolbarStyleSheet(ColourStyle style)
{
    const ColourStyleInfo *s = colourStyleInfo(style);
    if (!s)
        return {};
    // The border colour fills %2 twice, for the bar's frame and the hovered button's border, and
    // disabledText fills %5.
    return QStringLiteral("QToolBar { background: %1; border: 1px solid %2; spacing: 2px; }"
                          "QToolBar QToolButton { color: %3; border: 1px solid transparent; padding: 2px; }"
                          "QToolBar QToolButton:hover { background: %4; border-color: %2; }"
                          "QToolBar QToolButton:disabled { color: %5; }")
        .arg(gradient(*s), s->border.name(), s->text.name(), s->hover.name(), disabledText(*s));
}

QString ribbonStyleSheet(ColourStyle style)
{
    const ColourStyleInfo *s = colourStyleInfo(style);
    if (!s)
        return {};
    // The ribbon's own background is the flat page colour, while panes, the selected tab and the
    // groups take the gradient in %4.
    return QStringLiteral("Ribbon { background: %1; }"
                          "Ribbon QLabel#ribbonCaption { color: %3; font-weight: bold; }"
                          "Ribbon QTabWidget::pane { border: 1px solid %2; background: %4; }"
                          "Ribbon QTabBar::tab { color: %3; background: transparent; padding: 4px 12px; "
                          "border: 1px solid transparent; }"
                          "Ribbon QTabBar::tab:selected { background: %4; border: 1px solid %2; border-bottom: none; }"
                          "RibbonGroup { background: %4; border: 1px solid %2; border-radius: 3px; }"
                          "RibbonGroup QLabel { color: %3; }"
                          "RibbonGroup QToolButton { color: %3; }"
                          "RibbonGroup QRadioButton, RibbonGroup QCheckBox, RibbonGroup QGroupBox { color: %3; }"
                          "RibbonGroup QToolButton:disabled, RibbonGroup QRadioButton:disabled, "
                          "RibbonGroup QCheckBox:disabled, RibbonGroup QGroupBox:disabled { color: %5; }")
        .arg(s->page.name(), s->border.name(), s->text.name(), gradient(*s), disabledText(*s));
}

QString applicationMenuStyleSheet(ColourStyle style)
{
    const ColourStyleInfo *s = colourStyleInfo(style);
    if (!s)
        return {};
    // The panel is named along with the menu because its widget fills the menu, and its background
    // would otherwise hide the menu's.
    return QStringLiteral("ApplicationMenu, ApplicationMenu QWidget#appMenuPanel { background: %1; border: 1px solid %2; }"
                          "ApplicationMenu QLabel { color: %3; font-weight: bold; }"
                          "ApplicationMenu QToolButton, ApplicationMenu QPushButton { color: %3; "
                          "border: 1px solid transparent; padding: 3px; text-align: left; }"
                          "ApplicationMenu QToolButton:hover, ApplicationMenu QPushButton:hover { background: %4; "
                          "border-color: %2; }"
                          "ApplicationMenu QToolButton:disabled, ApplicationMenu QPushButton:disabled { color: %5; }")
        .arg(s->page.name(), s->border.name(), s->text.name(), s->hover.name(), disabledText(*s));
}
