// The main window's font and background-colour commands: the four font
// submenus of Preferences and of the ribbon's Fonts drop-down, the two
// shared style sheets, and the background colours of the document editors.
#include "ChildLookup.hpp"
#include "CommandNames.hpp"
#include "DocumentSeam.hpp"
#include "Main.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "StyleLogic.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>

using kv::main::applyFontPreset;
using kv::main::applyOtherFont;
using kv::main::checkedFontPlace;
using kv::main::ChildKind;
using kv::main::childKindOf;
using kv::main::customColourEntries;
using kv::main::designFontGroup;
using kv::main::dropDownItemName;
using kv::main::fontGroups;
using kv::main::FontGroupSpec;
using kv::main::FontGroupState;
using kv::main::fontItemPlace;
using kv::main::FontItrans;
using kv::main::fontMenus;
using kv::main::FontMenuSpec;
using kv::main::FontSpec;
using kv::main::fontSubmenuCaptions;
using kv::main::FontTransliteration;
using kv::main::OtherFontPlace;
using kv::main::parseCustomColourEntry;
using kv::main::parseFontSize;
using kv::main::readBackgroundColours;
using kv::main::storeBackgroundColour;

namespace {

// The text style a group's fonts go to: the ITRANS sheet's only style, or
// style 0, 1 or 2 of the output sheet.
int styleNumber(int group) { return group == FontItrans ? 0 : group - 1; }

StylePicker::Font toPickerFont(const FontSpec &f)
{
    QFont font(f.family);
    font.setPointSize(isDrawableFontSize(f.size) ? f.size : 10);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    return {font, QColor::fromRgb(bgrToRgb(quint32(f.colour)))};
}

FontSpec fromPickerFont(const StylePicker::Font &p)
{
    FontSpec f;
    f.family = p.font.family();
    f.size = p.font.pointSize(); // -1 for a font sized in pixels: refused
    f.colour = int(rgbToBgr(p.colour.rgb() & 0xFFFFFF));
    f.bold = p.font.bold();
    f.italic = p.font.italic();
    f.underline = p.font.underline();
    f.strikeout = p.font.strikeOut();
    return f;
}

// One submenu of seven radio items; `name(place)` names each item.
QMenu *fontSubmenu(QWidget *parent, const QString &objectName, const QString &title, int group,
                   const std::function<QString(int)> &name)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(objectName);
    auto *radio = new QActionGroup(menu);
    const QStringList captions = fontSubmenuCaptions(fontGroups().at(group));
    for (int place = 0; place <= OtherFontPlace; ++place) {
        QAction *item = menu->addAction(captions[place]);
        item->setObjectName(name(place));
        item->setCheckable(true);
        radio->addAction(item);
    }
    return menu;
}

void checkPlace(QMenu *menu, int place)
{
    const QList<QAction *> items = menu->actions();
    if (place >= 0 && place < items.size())
        items[place]->setChecked(true);
}

} // namespace

void TKaveltorForm::createFontCommands()
{
    ItransMemoStyle = kv::richtext::StyleSheet::makeItransMemoStyle(this);
    ComboMemoStyle = kv::richtext::StyleSheet::makeComboMemoStyle(this);
    FontGroups.clear();
    for (const FontGroupSpec &spec : fontGroups())
        FontGroups.append(designFontGroup(spec));

    QMenu *dropDown = menu(menuName::FontMenu);
    dropDown->clear();
    for (int g = 0; g < 4; ++g) {
        const FontMenuSpec &names = fontMenus()[g];
        const FontGroupSpec &spec = fontGroups()[g];
        // Preferences > "&Font Size / Style / Color": the placeholder item
        // becomes the group's submenu.
        QAction *holder = command(names.submenu);
        QMenu *main = fontSubmenu(this, names.submenu, names.caption, g, [&spec](int place) {
            return place == OtherFontPlace ? spec.otherItem : spec.presets.at(place).item;
        });
        menus_.insert(names.submenu, main);
        holder->setMenu(main);
        later_.remove(holder);
        holder->setEnabled(true);
        QMenu *drop = fontSubmenu(this, names.dropDownSubmenu, names.caption, g,
                                  [g](int place) { return dropDownItemName(g, place); });
        menus_.insert(names.dropDownSubmenu, drop);
        dropDown->addMenu(drop);

        for (QMenu *m : {main, drop}) {
            const QList<QAction *> items = m->actions();
            for (int place = 0; place <= OtherFontPlace; ++place) {
                actions_.insert(items[place]->objectName(), items[place]);
                connect(items[place], &QAction::triggered, this, [this, g, place] {
                    if (place == OtherFontPlace)
                        otherFontClick(g);
                    else
                        fontPresetClick(g, place);
                });
            }
            const bool isDropDown = m == drop;
            connect(m, &QMenu::aboutToShow, this, [this, g, isDropDown] { fontSubmenuOpened(g, isDropDown); });
        }
        checkPlace(main, *fontItemPlace(g, spec.defaultItem));
    }

    for (int k = 0; k < 4; ++k) {
        static const char *const items[4] = {cmd::BgItrans1, cmd::BgDevanagari1, cmd::BgTransliteration1,
                                             cmd::BgCombined1};
        QAction *item = command(QLatin1String(items[k]));
        later_.remove(item);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, k] { backgroundClick(Pane(k)); });
    }
    connectFontBoxes();
    // The ribbon's Fonts and Colors buttons follow the child windows.
    for (const char *button : {cmd::rbtColors, cmd::rbtFonts})
        later_.remove(command(QLatin1String(button)));
}

void TKaveltorForm::applyFontGroup(int group, const FontGroupState &state)
{
    FontGroups[group] = state;
    kv::richtext::StyleSheet *sheet = group == FontItrans ? ItransMemoStyle : ComboMemoStyle;
    const int n = styleNumber(group);
    kv::richtext::TextStyle style = sheet->style(n);
    style.fontName = state.font.family.toStdString();
    style.size = state.font.size;
    style.color = bgrToRgb(quint32(state.font.colour));
    style.bold = state.font.bold;
    style.italic = state.font.italic;
    style.underline = state.font.underline;
    style.strikeout = state.font.strikeout;
    // The sheet is shared, so every document's editors take the new font.
    sheet->setStyle(n, style);
    if (const std::optional<int> place = fontItemPlace(group, state.checkedItem))
        checkPlace(menu(fontMenus()[group].submenu), *place);
}

void TKaveltorForm::fontPresetClick(int group, int preset)
{
    // The output fonts re-format three editors: show that the program is busy.
    const bool busy = group != FontItrans && activeChild();
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    applyFontGroup(group, applyFontPreset(group, preset));
    if (busy)
        QGuiApplication::restoreOverrideCursor();
}

void TKaveltorForm::otherFontClick(int group)
{
    DialogStylePicker dialogs(this);
    StylePicker &picker = deps_.stylePicker ? *deps_.stylePicker : dialogs;
    std::optional<FontSpec> chosen;
    if (const auto picked = picker.pickFont(toPickerFont(FontGroups[group].font)))
        chosen = fromPickerFont(*picked);
    if (const std::optional<FontGroupState> state = applyOtherFont(group, chosen, *deps_.asker)) {
        applyFontGroup(group, *state);
        return;
    }
    // Nothing changed: the check goes back to the item it was on.
    const FontMenuSpec &names = fontMenus()[group];
    const int place = fontItemPlace(group, FontGroups[group].checkedItem).value_or(OtherFontPlace);
    checkPlace(menu(names.submenu), place);
    checkPlace(menu(names.dropDownSubmenu), checkedFontPlace(group, FontGroups[group].font));
}

void TKaveltorForm::fontSubmenuOpened(int group, bool dropDown)
{
    // The transliteration checks are refreshed only while a child window is active.
    if (group == FontTransliteration && !activeChild())
        return;
    const int place = checkedFontPlace(group, FontGroups[group].font);
    const FontMenuSpec &names = fontMenus()[group];
    checkPlace(menu(dropDown ? names.dropDownSubmenu : names.submenu), place);
    if (!dropDown) {
        // The exit saves the main-menu item that is checked.
        const FontGroupSpec &spec = fontGroups()[group];
        FontGroups[group].checkedItem = place == OtherFontPlace ? spec.otherItem : spec.presets.at(place).item;
    }
}

void TKaveltorForm::backgroundClick(Pane pane)
{
    if (activeKind() != ChildKind::Document)
        return;
    auto *active = dynamic_cast<ChildWindow *>(activeChild()->widget());
    // The custom colours show the active document's four editor colours.
    std::array<quint32, 4> colours = readBackgroundColours(SettingsRegistry());
    for (int k = 0; k < 4; ++k) {
        if (const std::optional<quint32> own = active ? active->editorBackground(Pane(k)) : std::nullopt)
            colours[k] = *own;
    }
    QList<QColor> custom;
    for (const QString &entry : customColourEntries(colours))
        custom.append(QColor::fromRgb(bgrToRgb(parseCustomColourEntry(entry).value_or(0))));

    DialogStylePicker dialogs(this);
    StylePicker &picker = deps_.stylePicker ? *deps_.stylePicker : dialogs;
    const std::optional<QColor> chosen = picker.pickColour(custom);
    if (!chosen)
        return;
    const quint32 bgr = rgbToBgr(chosen->rgb() & 0xFFFFFF);
    for (QMdiSubWindow *child : childWindows()) {
        if (childKindOf(true, componentName(child)) != ChildKind::Document)
            continue;
        if (auto *window = dynamic_cast<ChildWindow *>(child->widget()))
            window->setEditorBackground(pane, bgr);
    }
    storeBackgroundColour(SettingsRegistry(), pane, bgr);
}

// ---------------------------------------------------------------- font boxes

namespace {

QFontComboBox *nameBox(const QWidget *form, bool ribbon)
{
    return form->findChild<QFontComboBox *>(QLatin1String(ribbon ? partName::rcmbFont : partName::cmbFont));
}

QComboBox *sizeBox(const QWidget *form, bool ribbon)
{
    return form->findChild<QComboBox *>(QLatin1String(ribbon ? partName::rcmbFontSize : partName::cmbFontSize));
}

// The box shows the text, with its entry of that text chosen when it has
// one (a box leaves its chosen entry for the entry its text names when the
// editing ends, and says so as if the user had chosen it).
void showInBox(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(text);
}

// A size box lists the sizes of the font it was last given.
void listSizes(QComboBox *box, const QString &family)
{
    QList<int> sizes = QFontDatabase::pointSizes(family);
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    const QString text = box->currentText();
    box->clear();
    for (int size : sizes)
        box->addItem(QString::number(size));
    showInBox(box, text);
}

} // namespace

void TKaveltorForm::connectFontBoxes()
{
    for (bool ribbon : {false, true}) {
        QFontComboBox *names = nameBox(this, ribbon);
        QComboBox *sizes = sizeBox(this, ribbon);
        if (!names || !sizes)
            continue;
        for (QComboBox *box : {static_cast<QComboBox *>(names), sizes}) {
            box->setInsertPolicy(QComboBox::NoInsert);
            // A choice from the list, Enter, and leaving the box after typing
            // in it apply it, once per user action: Enter also ends the
            // editing and may choose the entry typed. The first of these
            // applies the text; the others find it applied (in the same
            // event) or no longer typed, and do nothing.
            const bool isName = box == names;
            const auto apply = [this, box, ribbon, isName](bool leaving) {
                QLineEdit *edit = box->lineEdit();
                if (leaving && !edit->isModified())
                    return;
                const auto done = fontBoxesApplied_.constFind(box);
                if (done != fontBoxesApplied_.cend() && *done == box->currentText())
                    return;
                fontBoxesApplied_.insert(box, box->currentText());
                QTimer::singleShot(0, this, [this, box] { fontBoxesApplied_.remove(box); });
                edit->setModified(false);
                if (isName)
                    cmbFontClick(ribbon);
                else
                    cmbFontSizeClick(ribbon);
            };
            connect(box, &QComboBox::activated, this, [apply] { apply(false); });
            connect(box->lineEdit(), &QLineEdit::returnPressed, this, [apply] { apply(false); });
            connect(box->lineEdit(), &QLineEdit::editingFinished, this, [apply] { apply(true); });
        }
    }
}

void TKaveltorForm::cmbFontClick(bool ribbon)
{
    QMdiSubWindow *child = activeChild();
    QFontComboBox *box = nameBox(this, ribbon);
    if (!child || !box)
        return;
    QPointer<QWidget> focused = child->widget() ? child->widget()->focusWidget() : nullptr;
    const int index = box->currentIndex();
    const QString name = index >= 0 && box->itemText(index) == box->currentText() ? box->itemText(index)
                                                                                   : box->currentText().trimmed();
    if (UpdatingFontControls)
        return;
    UpdatingFontControls = true;
    if (QComboBox *sizes = sizeBox(this, ribbon))
        listSizes(sizes, name);
    const int match = box->findText(name, Qt::MatchFixedString);
    if (match >= 0 && box->currentIndex() != match)
        box->setCurrentIndex(match);
    UpdatingFontControls = false;
    if (match >= 0) {
        if (deps_.documents)
            deps_.documents->setFocusedFont(box->itemText(match), std::nullopt);
    } else {
        deps_.beep();
    }
    if (focused)
        focused->setFocus();
}

void TKaveltorForm::cmbFontSizeClick(bool ribbon)
{
    QComboBox *box = sizeBox(this, ribbon);
    if (UpdatingFontControls || !box)
        return;
    const std::optional<int> size = parseFontSize(box->currentText());
    if (!size || !deps_.documents || !deps_.documents->setFocusedFont(std::nullopt, *size))
        deps_.beep();
    // The active child window takes the focus back, on the control that had it.
    if (QMdiSubWindow *child = activeChild()) {
        QWidget *control = child->widget() ? child->widget()->focusWidget() : nullptr;
        if (control)
            control->setFocus();
        else
            child->setFocus();
    }
}

void TKaveltorForm::showCaretFont(const QString &family, int size)
{
    UpdatingFontControls = true;
    for (bool ribbon : {false, true}) {
        if (QFontComboBox *names = nameBox(this, ribbon))
            showInBox(names, family);
        if (QComboBox *sizes = sizeBox(this, ribbon)) {
            listSizes(sizes, family);
            showInBox(sizes, QString::number(size));
        }
    }
    // What a box shows now is in force: a box applied in this event (whose
    // application moved the focus back to a pane) does not apply it again
    // when the rest of that event reaches it.
    for (auto it = fontBoxesApplied_.begin(); it != fontBoxesApplied_.end(); ++it)
        it.value() = it.key()->currentText();
    UpdatingFontControls = false;
}
