// What the main window's menus, drop-downs and application menu show as they
// open: which items are enabled or checked, the window list, the recent files.
#include "Main.hpp"

#include "ChildLookup.hpp"
#include "kaveltor/platform/ApplicationMenu.hpp"
#include "CommandNames.hpp"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

using kv::main::applicationMenuState;
using kv::main::ChildKind;
using kv::main::childKindOf;
using kv::main::fileMenuState;
using kv::main::PreferencesMenuState;
using kv::main::preferencesMenuState;
using kv::main::RecentFiles;
using kv::main::ToolsMenuState;
using kv::main::toolsMenuState;
using kv::main::windowCommandsEnabled;

// Every menu handler below starts from this kind. It tells no active child apart from an active
// one, and the child's component name picks the kind.
ChildKind TKaveltorForm::activeKind() const
{
    QMdiSubWindow *child = activeChild();
    return childKindOf(child != nullptr, componentName(child));
}

// fileMenuState receives the previous fileState_ and returns the new one, which is stored so the
// next opening of the menu builds on it.
void TKaveltorForm::File1Click()
{
    const ChildKind kind = activeKind();
    // Page Setup's current enabled state is read from its command and fed in as an input, not
    // computed here.
    const bool pageSetup = command(cmd::PageSetup1)->isEnabled();
    fileState_ = fileMenuState(kind, pageSetup, fileState_);
    setEnabledIfWired(command(cmd::New2), fileState_.newItem);
    setEnabledIfWired(command(cmd::OpenItrans1), fileState_.openItem);
    setEnabledIfWired(command(menuName::Reopen1), fileState_.reopenItem);
    setEnabledIfWired(command(cmd::Close1), fileState_.closeItem);
    setEnabledIfWired(command(cmd::CloseAll1), fileState_.closeAllItem);
}

void TKaveltorForm::ToolsClick()
{
    QMdiSubWindow *child = activeChild();
    const ChildKind kind = activeKind();
    // The Tools items depend on the child kind and on whether the active child's focused pane is
    // the Itrans pane.
    const ToolsMenuState s = toolsMenuState(kind, focusedPane(child) == Pane::Itrans);
    setEnabledIfWired(command(cmd::InsertDevCharacter), s.insertCharacter);
    setEnabledIfWired(command(cmd::BatchConversion1), s.batchConversion);
    setEnabledIfWired(command(cmd::ReverseConversion1), s.reverseConversion);
}

void TKaveltorForm::PreferencesClick()
{
    const ChildKind kind = activeKind();
    // The document tells its own arrangement; another window has none.
    const ChildWindow *doc = documentOf(activeChild());
    // With no document active, a default-constructed arrangement is passed, so the check marks
    // come from its default values.
    const LayoutArrangement layout = doc ? *doc->layoutArrangement() : LayoutArrangement{};
    const PreferencesMenuState s = preferencesMenuState(kind, layout.itransAtBottom, layout.tiled, ribbonShown());
    setEnabledIfWired(command(menuName::Background1), s.backgroundColour);
    setEnabledIfWired(command(menuName::FontStyle1), s.fontStyle);
    setEnabledIfWired(command(cmd::ItransBottom1), s.itransBottomEnabled);
    // Each action is made checkable before setChecked, because Qt ignores checking on an action
    // that isn't checkable.
    command(cmd::ItransBottom1)->setCheckable(true);
    command(cmd::ItransBottom1)->setChecked(s.itransBottomChecked);
    setEnabledIfWired(command(cmd::Conversiontiled1), s.tiledEnabled);
    command(cmd::Conversiontiled1)->setCheckable(true);
    command(cmd::Conversiontiled1)->setChecked(s.tiledChecked);
    // The ribbon style command only has its check mark refreshed; its enabled state is left as it
    // was.
    command(cmd::Office2007style)->setChecked(s.ribbonChecked);
}

void TKaveltorForm::WindowClick()
{
    const bool enabled = windowCommandsEnabled(int(childWindows().size()));
    command(cmd::Tile1)->setEnabled(enabled);
    command(cmd::Cascade1)->setEnabled(enabled);
    // The list of child windows follows the two commands.
    QMenu *window = menu(menuName::Window);
    const QList<QAction *> items = window->actions();
    // Everything after the first two actions (Tile and Cascade) goes, including the old separator
    // and window entries. Deletion is deferred to the event loop.
    for (QAction *a : items.mid(2))
        window->removeAction(a), a->deleteLater();
    const QList<QMdiSubWindow *> children = mdi_->subWindowList(QMdiArea::CreationOrder);
    // The separator depends on there being any children at all, so it appears even when every
    // child is hidden.
    if (!children.isEmpty())
        window->addSeparator();
    // Numbers count only shown children. For example, with A hidden, B and C give "&1 B" and "&2
    // C", and the & makes each digit a mnemonic.
    int number = 1;
    for (QMdiSubWindow *child : children) {
        if (child->isHidden())
            continue;
        QAction *a = window->addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->windowTitle()));
        a->setCheckable(true);
        a->setChecked(child == activeChild());
        // The QPointer turns null if the subwindow is destroyed before the item is chosen, and the
        // lambda then does nothing.
        QPointer<QMdiSubWindow> target = child;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                mdi_->setActiveSubWindow(target);
        });
    }
}

void TKaveltorForm::Toolbars1Click()
{
    // The three command names pair by index with bars_[0..2], so bars_ must hold at least three
    // bars in this order.
    const char *const items[3] = {cmd::Standard1, cmd::Editing1, cmd::Formatting1};
    for (int i = 0; i < 3; ++i)
        command(QLatin1String(items[i]))->setChecked(bars_[i]->isVisible());
}

void TKaveltorForm::rbtWindowsDropDown()
{
    QMenu *drop = menu(menuName::WindowsMenu);
    // Rebuilt at each opening. Unlike the Window menu, it lists hidden children too and has no
    // numbers.
    drop->clear();
    QMdiSubWindow *active = activeChild();
    for (QMdiSubWindow *child : childWindows()) {
        QAction *a = drop->addAction(child->windowTitle());
        a->setCheckable(true);
        a->setChecked(child == active);
        // The caption, not the window, is captured. When the item is chosen, two children with the
        // same title both lead to the first one, and a child renamed since then matches nothing.
        const QString caption = child->windowTitle();
        connect(a, &QAction::triggered, this, [this, caption] {
            // Shows the first child with that caption.
            for (QMdiSubWindow *c : childWindows()) {
                if (c->windowTitle() == caption) {
                    // Shown before activation because hidden children are listed here.
                    c->show();
                    mdi_->setActiveSubWindow(c);
                    return;
                }
            }
        });
    }
}

void TKaveltorForm::AdvShapeButton2Click()
{
    const ChildKind kind = activeKind();
    appState_ = applicationMenuState(kind, appState_);
    // Print, Preview, Page Setup, Options and Exit all share the single "others" flag.
    const std::pair<const char *, bool> entries[] = {
        {cmd::apNew, appState_.newEntry},   {cmd::apOpen, appState_.openEntry}, {cmd::apSave, appState_.save},
        {cmd::apSaveAs, appState_.saveAs},  {cmd::apClose, appState_.close},    {cmd::apCloseAll, appState_.closeAll},
        {cmd::apPrint, appState_.others},   {cmd::apPreview, appState_.others}, {cmd::apPageSetup, appState_.others},
        {cmd::apOptions, appState_.others}, {cmd::apExit, appState_.others}};
    for (const auto &[name, enabled] : entries)
        setEnabledIfWired(command(QLatin1String(name)), enabled);
    // When copyRecent is false, the recent entries keep whatever they showed last time.
    if (!appState_.copyRecent)
        return;
    // All entries are blanked and hidden first, so an entry whose slot is skipped below stays
    // empty.
    for (int i = 0; i < ApplicationMenu::RecentCount; ++i) {
        QAction *e = appMenu_->recentEntry(i);
        e->setText(QString());
        e->setIconText(QString());
        e->setData(QString());
        e->setVisible(false);
        e->setEnabled(false);
    }
    for (int i = 0; i < RecentFiles::Slots; ++i) {
        const RecentFiles::Slot &slot = recent_.slot(i);
        // Slots that start with '-' or have "Clear" at positions 1 to 5 (for example "&Clear...")
        // are left out. The same index i addresses both the slot and the entry.
        if (slot.caption.startsWith(QLatin1Char('-')) || slot.caption.mid(1, 5) == QLatin1String("Clear"))
            continue;
        QAction *e = appMenu_->recentEntry(i);
        // The title is shown on a button, not in a menu: as plain text,
        // without the slot's hot-key mark (a button reads "&&" as "&").
        e->setText(RecentFiles::menuCaption(slot.caption));
        e->setIconText(RecentFiles::shownText(slot.caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The entry's data keeps the full caption, hot-key mark included.
        e->setData(slot.caption);
        e->setToolTip(RecentFiles::pathOf(slot.caption));
        e->setVisible(slot.visible);
        e->setEnabled(slot.enabled);
    }
}

void TKaveltorForm::rbtOpenDropDown()
{
    const QList<QAction *> items = menu(menuName::ReopenMenu)->actions();
    // Only as many items as both lists hold are copied; any extra menu items keep their old state.
    for (int i = 0; i < items.size() && i < reopenSlots_.size(); ++i) {
        items[i]->setSeparator(reopenSlots_[i]->isSeparator());
        items[i]->setText(reopenSlots_[i]->text());
        items[i]->setVisible(reopenSlots_[i]->isVisible());
        items[i]->setEnabled(reopenSlots_[i]->isEnabled());
    }
}
