// The document window's menus: the pane menus and Edit and Format it merges
// into the main window's menu bar, and the popup menu of its panes and tab
// strip.
#include "MDI.hpp"

#include "CommandNames.hpp"
#include "DocumentHost.hpp"
#include "HelpSeam.hpp"
#include "StyleFacts.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

void TChildForm::buildMenus()
{
    // Without an action module, no pane, Edit or Format menus are built, and mergedMenus hands
    // back an empty list.
    TDataModule1 *dm = actions_;
    if (!dm)
        return;
    buildPaneMenus(*dm);
    buildEditAndFormatMenus(*dm);
}

void TChildForm::buildPaneMenus(TDataModule1 &dm)
{
    // One row per pane, in the order ITRANS, Devanagari, Transliteration, Combined. Each row has
    // the menu's object name and title and the action names of its four items.
    const struct {
        const char *name, *title, *save, *saveAs, *print, *preview;
    } panes[4] = {
        {"Itrans1", "&ITRANS", docaction::rvActionItransSave, docaction::rvActionItransSaveAs,
         docaction::rvActionItransPrint, docaction::rvActionItransPrintPreview},
        {"Sanskrit1", "&Devanagari", docaction::rvActionDevanagariSave, docaction::rvActionDevanagariSaveAs,
         docaction::rvActionDevanagariPrint, docaction::rvActionDevanagariPrintPreview},
        {"Transliteration1", "&Transliteration", docaction::rvActionRomanSave, docaction::rvActionRomanSaveAs,
         docaction::rvActionRomanPrint, docaction::rvActionRomanPrintPreview},
        {"Combo1", "&Combined Conversion", docaction::rvActionComboSave, docaction::rvActionComboSaveAs,
         docaction::rvActionComboPrint, docaction::rvActionComboPrintPreview},
    };
    RichPane *const paneOf[4] = {ItransMemo, SanskritMemo, RomanMemo, ComboMemo};
    for (int k = 0; k < 4; ++k) {
        // The menus have no parent. They are kept in menus_ and merged into the main window's menu
        // bar through mergedMenus.
        auto *m = new QMenu(QLatin1String(panes[k].title));
        m->setObjectName(QLatin1String(panes[k].name));
        // Save and Save As borrow the text of the module's actions; Print and Preview have fixed
        // text. Each of the four items runs its named action for this window through
        // actions_->run.
        QAction *save = m->addAction(dm.action(QLatin1String(panes[k].save))->text());
        QAction *saveAs = m->addAction(dm.action(QLatin1String(panes[k].saveAs))->text());
        m->addSeparator();
        QAction *print = m->addAction(QStringLiteral("Print"));
        QAction *preview = m->addAction(QStringLiteral("Preview"));
        const QString names[4] = {QLatin1String(panes[k].save), QLatin1String(panes[k].saveAs),
                                  QLatin1String(panes[k].print), QLatin1String(panes[k].preview)};
        QAction *items[4] = {save, saveAs, print, preview};
        for (int j = 0; j < 4; ++j)
            connect(items[j], &QAction::triggered, this, [this, name = names[j]] { actions_->run(name, this); });
        // Menu-open handler: Save needs unsaved text, the others any text.
        RichPane *p = paneOf[k];
        // The items are enabled each time the menu opens. For example, a pane with text that is
        // unmodified gets Save off and the other three on; an empty pane gets all four off.
        connect(m, &QMenu::aboutToShow, this, [p, save, saveAs, print, preview] {
            const bool text = PaneHasText(p);
            save->setEnabled(text && p->isModified());
            saveAs->setEnabled(text);
            print->setEnabled(text);
            preview->setEnabled(text);
        });
        menus_.append(m);
    }
}

void TChildForm::buildEditAndFormatMenus(TDataModule1 &dm)
{
    // Edit holds the module's own actions, so their enabled state is whatever the module gives
    // them.
    auto *edit = new QMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    for (const char *name : {docaction::rvActionUndo1, docaction::rvActionRedo1, docaction::rvActionCut1,
                             docaction::rvActionCopy1, docaction::rvActionPaste1, docaction::rvActionSelectAll1,
                             docaction::rvActionFind1, docaction::rvActionReplace1})
        edit->addAction(dm.action(QLatin1String(name)));
    menus_.append(edit);
    auto *format = new QMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("Format1"));
    // Font and Paragraph are items of this menu. Each one triggers the matching module action.
    QAction *font = format->addAction(QStringLiteral("Font..."));
    QAction *para = format->addAction(QStringLiteral("Paragraph..."));
    font->setObjectName(QStringLiteral("FontFormat"));
    para->setObjectName(QStringLiteral("ParagraphFormat"));
    connect(font, &QAction::triggered, this, [this] { actions_->action(docaction::rvActionFonts1)->trigger(); });
    connect(para, &QAction::triggered, this,
            [this] { actions_->action(docaction::rvActionParagraph1)->trigger(); });
    // When the menu opens, Font is off while the ITRANS pane has the focus. The module's pane
    // actions are brought up to date first, so Paragraph copies an enabled state that is current.
    connect(format, &QMenu::aboutToShow, this, [this, font, para] {
        font->setEnabled(focusWidget() != ItransMemo);
        // Paragraph follows its action on the focused pane (off on the ITRANS pane).
        actions_->updatePaneActions();
        para->setEnabled(actions_->action(docaction::rvActionParagraph1)->isEnabled());
    });
    menus_.append(format);
}

QList<QMenu *> TChildForm::mergedMenus() { return menus_; }

// The pane's base colour, with alpha masked off, is handed back in BGR order. A value is always
// returned.
std::optional<quint32> TChildForm::editorBackground(Pane pane) const
{
    return rgbToBgr(paneOf(pane)->palette().color(QPalette::Base).rgb() & 0xFFFFFF);
}

void TChildForm::setEditorBackground(Pane pane, quint32 bgr)
{
    // The reverse of editorBackground: the BGR value becomes the pane's base palette colour.
    RichPane *p = paneOf(pane);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(bgrToRgb(bgr)));
    p->setPalette(pal);
}

void TChildForm::buildPopupMenu()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Each edit item keeps its action name in its data. PopupMenu2Popup treats items with
    // non-empty data as these five; Background Color, the Font submenu and What's This have none.
    const char *const edits[5][2] = {{docaction::rvActionUndo1, "&Undo"},
                                     {docaction::rvActionCut1, "Cu&t"},
                                     {docaction::rvActionCopy1, "&Copy"},
                                     {docaction::rvActionPaste1, "&Paste"},
                                     {docaction::rvActionSelectAll1, "Select &All"}};
    for (const auto &e : edits) {
        QAction *a = PopupMenu2->addAction(QLatin1String(e[1]));
        a->setData(QString::fromLatin1(e[0]));
        connect(a, &QAction::triggered, this, [this, name = QString::fromLatin1(e[0])] {
            if (actions_)
                actions_->run(name, this);
        });
    }
    PopupMenu2->addSeparator();
    QAction *background = PopupMenu2->addAction(QStringLiteral("&Background Color"));
    background->setObjectName(QStringLiteral("Background1"));
    connect(background, &QAction::triggered, this, &TChildForm::Background1Click);
    QMenu *fonts = PopupMenu2->addMenu(QStringLiteral("Font Size/Style/Color"));
    const char *const subs[4][2] = {
        {"ITRANS2", "&ITRANS Text"}, {"Devanagari2", "&Devanagari"}, {"Romanized2", "&Transliteration"}, {"English2", "&English"}};
    QMenu **menus[4] = {&ITRANS2, &Devanagari2, &Romanized2, &English2};
    // Each submenu starts empty and is filled by the host when it opens. Index k is the group: 0
    // ITRANS, 1 Devanagari, 2 transliteration, 3 English.
    for (int k = 0; k < 4; ++k) {
        *menus[k] = fonts->addMenu(QLatin1String(subs[k][1]));
        (*menus[k])->setObjectName(QLatin1String(subs[k][0]));
        connect(*menus[k], &QMenu::aboutToShow, this, [this, k] { FontSubmenuPopup(k); });
    }
    PopupMenu2->addSeparator();
    QAction *whatsThis = PopupMenu2->addAction(QStringLiteral("What's This?"));
    whatsThis->setObjectName(QStringLiteral("HelpPop"));
    connect(whatsThis, &QAction::triggered, this, &TChildForm::HelpPopClick);
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TChildForm::PopupMenu2Popup);
    // A right click on any pane or on the tab strip stores that widget in PopupControl, which
    // What's This uses. It then opens the popup at the point that was clicked.
    for (QWidget *w : std::initializer_list<QWidget *>{ItransMemo, SanskritMemo, RomanMemo, ComboMemo, Page1}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &at) {
            PopupControl = w;
            PopupMenu2->popup(w->mapToGlobal(at));
        });
    }
}

int TChildForm::helpContextOf(const QWidget *control) const
{
    // The Combined pane and the tab strip have their own topics; every other control shares the
    // document panes topic.
    if (control == ComboMemo)
        return helpcontext::CombinedPane;
    if (control == Page1)
        return helpcontext::OutputTabs;
    return helpcontext::DocumentPanes;
}

void TChildForm::HelpPopClick()
{
    // PopupControl is a QPointer, so if the control has gone since the popup opened, no help is
    // shown.
    if (host() && PopupControl)
        host()->showHelpContext(helpContextOf(PopupControl));
}

void TChildForm::PopupMenu2Popup()
{
    // This is the window's focused child, which can differ from PopupControl. With no focused
    // child, the items and submenus are left as the last popup set them.
    QWidget *active = focusWidget();
    if (!active)
        return;
    // Undo, Cut, Copy, Paste and Select All as the action module has them
    // for the focused pane.
    if (actions_) {
        actions_->updatePaneActions();
        for (QAction *a : PopupMenu2->actions()) {
            if (!a->data().toString().isEmpty())
                a->setEnabled(actions_->action(a->data().toString())->isEnabled());
        }
    }
    // ITRANS, Devanagari, transliteration, English submenus per pane.
    static const struct {
        const char *pane;
        bool shown[4];
    } table[] = {{"ItransMemo", {true, false, false, false}},
                 {"SanskritMemo", {false, true, false, true}},
                 {"RomanMemo", {false, false, true, true}},
                 {"ComboMemo", {false, true, true, true}}};
    QMenu *const subs[4] = {ITRANS2, Devanagari2, Romanized2, English2};
    // Submenus are matched by the focused widget's object name. For example, with the focus in
    // RomanMemo, only Transliteration and English are shown. A focused widget that matches no row
    // leaves the visibility as it was.
    for (const auto &row : table) {
        if (active->objectName() != QLatin1String(row.pane))
            continue;
        for (int k = 0; k < 4; ++k)
            subs[k]->menuAction()->setVisible(row.shown[k]);
    }
}

void TChildForm::FontSubmenuPopup(int group)
{
    QMenu *const subs[4] = {ITRANS2, Devanagari2, Romanized2, English2};
    // The host fills the submenu for its group with the main menu's font items.
    if (host())
        host()->fillFontSubmenu(subs[group], group);
}

void TChildForm::Background1Click()
{
    // The command acts on the focused pane, not on the control the popup was opened on.
    const std::optional<Pane> pane = focusedPane();
    if (pane && host())
        host()->backgroundClick(*pane);
}
