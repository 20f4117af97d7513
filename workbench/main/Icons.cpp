/*
 * Turns the command table's Icon values into pictures. A constexpr table gives each Icon its name
 * in the shipped set, and a compile-time check ties each row to its enumerator, so iconName can
 * index the table directly. commandIcon loads that name from the compiled-in resources at every
 * shipped size, and applicationIcon does the same for the program's own picture. paneMarkColour
 * unpacks a pane's default background, and paneMarkedIcon paints a disc of that colour onto each
 * size of a given icon.
 */
#include "Icons.hpp"

#include "IconResources.hpp"

#include <QPainter>
#include <QPixmap>

namespace {

// The icon is kept only so the row order can be checked at compile time.
struct IconEntry {
    Icon icon;
    const char *name;
};

// In the order of Icon.
constexpr IconEntry IconNames[] = {
    {Icon::None, nullptr},
    {Icon::New, "document-new"},
    {Icon::Open, "document-open"},
    {Icon::Save, "document-save"},
    {Icon::SaveAs, "document-save-as"},
    {Icon::Close, "document-close"},
    {Icon::CloseAll, "window-close"},
    {Icon::Help, "help-contents"},
    {Icon::Print, "document-print"},
    {Icon::Preview, "document-print-preview"},
    {Icon::PageSetup, "document-properties"},
    {Icon::Convert, "media-playback-start"},
    {Icon::InsertChar, "format-text-symbol"},
    {Icon::Batch, "batch-conversion"},
    {Icon::Reverse, "document-swap"},
    {Icon::Cut, "edit-cut"},
    {Icon::Copy, "edit-copy"},
    {Icon::Paste, "edit-paste"},
    {Icon::Find, "edit-find"},
    {Icon::Replace, "edit-find-replace"},
    {Icon::Undo, "edit-undo"},
    {Icon::Redo, "edit-redo"},
    {Icon::SelectAll, "edit-select-all"},
    {Icon::Bold, "format-text-bold"},
    {Icon::Italic, "format-text-italic"},
    {Icon::Underline, "format-text-underline"},
    {Icon::AlignLeft, "format-justify-left"},
    {Icon::AlignCenter, "format-justify-center"},
    {Icon::AlignRight, "format-justify-right"},
    {Icon::AlignJustify, "format-justify-fill"},
    {Icon::IndentInc, "format-indent-more"},
    {Icon::IndentDec, "format-indent-less"},
    // The set draws three spacings, from single upwards.
    {Icon::Spacing100, "format-line-spacing-normal"},
    {Icon::Spacing150, "format-line-spacing-double"},
    {Icon::Spacing200, "format-line-spacing-triple"},
    {Icon::FontGrow, "format-font-size-more"},
    {Icon::FontShrink, "format-font-size-less"},
    {Icon::FontColor, "format-text-color"},
    {Icon::ShowSpecial, "view-hidden"},
    {Icon::Cascade, "window-duplicate"},
    {Icon::Tile, "view-split-top-bottom"},
    {Icon::Windows, "window"},
    {Icon::HomePage, "go-home"},
    {Icon::MakerPage, "globe"},
    {Icon::Email, "mail-message-new"},
    {Icon::About, "help-about"},
    {Icon::Colors, "format-fill-color"},
    {Icon::Fonts, "preferences-desktop-font"},
    {Icon::Styles, "preferences-desktop-theme"},
    {Icon::WordWrap, "text-wrap"},
    {Icon::TextBackColor, "draw-highlight"},
    {Icon::FillColor, "color-fill"},
};

// True only if row i holds Icon(i) for every row and the last row is FillColor. A row left out or
// swapped stops the build.
constexpr bool inIconOrder()
{
    for (std::size_t i = 0; i < std::size(IconNames); ++i) {
        if (IconNames[i].icon != Icon(i))
            return false;
    }
    return IconNames[std::size(IconNames) - 1].icon == Icon::FillColor;
}
static_assert(inIconOrder(), "IconNames lists each Icon once, in order");

} // namespace

// Indexes by the enumerator's value, which the static_assert makes the row's position. None gives
// null.
const char *iconName(Icon icon) { return IconNames[std::size_t(icon)].name; }

QIcon commandIcon(Icon icon)
{
    const char *name = iconName(icon);
    // Icon::None yields a null QIcon instead of asking for files that do not exist.
    if (!name)
        return {};
    QIcon out;
    // One file per size lets the QIcon pick the nearest picture for 16-pixel bars and 32-pixel
    // ribbon buttons alike.
    for (int size : IconSizes)
        out.addFile(iconResource(name, size), QSize(size, size));
    return out;
}

QIcon applicationIcon()
{
    QIcon out;
    for (int size : AppIconSizes)
        out.addFile(appIconResource(size), QSize(size, size));
    return out;
}

QColor paneMarkColour(Pane pane)
{
    // Red sits in the low byte and blue in the third, so 0x00FFCC99 gives red 0x99, green 0xCC and
    // blue 0xFF.
    const unsigned bgr = paneFacts(pane).defaultBackground;
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QIcon paneMarkedIcon(const QIcon &base, Pane pane)
{
    const QColor fill = paneMarkColour(pane);
    QIcon out;
    for (int size : IconSizes) {
        QPixmap pixmap = base.pixmap(QSize(size, size));
        // A size the base icon cannot draw is skipped, so the result holds only the sizes that
        // exist.
        if (pixmap.isNull())
            continue;
        // A round mark over the lower right quarter, outlined so that the
        // pale pane colours stand out from the picture and the bar.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At size 32 the disc is 16 wide and spans 15.5 to 31.5, so its outline stays half a pixel
        // inside the edge.
        const qreal d = size * 0.5;
        const QRectF mark(size - d - 0.5, size - d - 0.5, d, d);
        // The outline is thicker only from 22 pixels up, where the disc leaves room for it.
        p.setPen(QPen(fill.darker(250), size >= 22 ? 1.5 : 1.0));
        p.setBrush(fill);
        p.drawEllipse(mark);
        p.end();
        out.addPixmap(pixmap);
    }
    return out;
}
