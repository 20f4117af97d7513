// The main window's own commands: toolbar system and colour styles, the
// editor dispatch and shortcuts, the menu-open handlers, the window list,
// closing, dropped files, recent files and links.
#include "Main.hpp"

#include "kaveltor/platform/ApplicationMenu.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "CommandNames.hpp"
#include "DocumentSeam.hpp"
#include "LayoutCommands.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

// ---------------------------------------------------------------- toolbars

void TKaveltorForm::flipToolbar(int index)
{
    barWanted_[index] = !bars_[index]->isVisible();
    bars_[index]->setVisible(barWanted_[index]);
}

void TKaveltorForm::showRegularbars(bool show)
{
    for (int i = 0; i < bars_.size(); ++i) {
        bars_[i]->setEnabled(show);
        bars_[i]->setVisible(show && barWanted_[i]);
    }
    // The format bar also follows the focused pane.
    if (show)
        setPaneFormatting(paneFormatting_);
}

void TKaveltorForm::showRibbonbars(bool show)
{
    ribbon_->setVisible(show);
    ribbon_->setEnabled(show);
}

bool TKaveltorForm::regularbarsShown() const
{
    for (QToolBar *bar : bars_) {
        if (bar->isEnabled())
            return true;
    }
    return false;
}

bool TKaveltorForm::ribbonShown() const { return !ribbon_->isHidden(); }

int TKaveltorForm::toolbarChoice() const { return rbtToolbars_->checkedId(); }

void TKaveltorForm::rbtToolbarsClick(int index)
{
    RibbonMode = index == 0;
    if (RibbonMode) {
        // The window keeps its title bar from the window manager; the
        // ribbon's caption bar shows the document's name as well.
        showRegularbars(false);
        showRibbonbars(true);
        resize(width(), 600);
        resize(840, height());
        menuBar()->hide();
    } else {
        showRegularbars(true);
        showRibbonbars(false);
        menuBar()->show();
        mergeChildMenus();
        resize(width(), 550);
        resize(750, height());
    }
}

void TKaveltorForm::setToolbarChoice(int index)
{
    if (rbtToolbars_->checkedId() == index)
        return;
    rbtToolbars_->button(index)->setChecked(true);
    rbtToolbarsClick(index);
}

void TKaveltorForm::Office2007styleClick()
{
    // The item is checkable: the click has already toggled its mark.
    RibbonMode = command(cmd::Office2007style)->isChecked();
    if (RibbonMode) {
        showRegularbars(false);
        showRibbonbars(true);
        ribbon_->setActivePage(homePage_);
        menuBar()->hide();
    } else {
        showRegularbars(true);
        showRibbonbars(false);
        menuBar()->show();
    }
    setToolbarChoice(RibbonMode ? 0 : 1);
}

void TKaveltorForm::applyColourStyle(ColourStyle style)
{
    toolbarStyle_ = style;
    for (QToolBar *bar : bars_)
        bar->setStyleSheet(toolbarStyleSheet(style));
    ribbon_->setStyleSheet(ribbonStyleSheet(style));
    appMenu_->setStyleSheet(applicationMenuStyleSheet(style));
}

void TKaveltorForm::ToolbarStyles1Click()
{
    const QList<ColourStyleInfo> &styles = colourStyles();
    for (int i = 0; i < styles.size(); ++i) {
        styleItems_[i]->setChecked(styles[i].style == toolbarStyle_);
        styleMenuItems_[i]->setChecked(styles[i].style == toolbarStyle_);
    }
}

// ---------------------------------------------------------------- children

QMdiSubWindow *TKaveltorForm::activeChild() const
{
    QMdiSubWindow *child = mdi_->currentSubWindow();
    return child && !child->isHidden() ? child : nullptr;
}

QList<QMdiSubWindow *> TKaveltorForm::childWindows() const
{
    // The area lists them from the one activated longest ago; the child
    // order runs from the one activated last.
    QList<QMdiSubWindow *> out;
    const QList<QMdiSubWindow *> history = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (!(*it)->isHidden())
            out.append(*it);
    }
    return out;
}

namespace {

QString componentName(const QMdiSubWindow *child)
{
    return child && child->widget() ? child->widget()->objectName() : QString();
}

QString focusedName(const QMdiSubWindow *child)
{
    if (!child || !child->widget())
        return {};
    QWidget *focus = child->widget()->focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

void TKaveltorForm::closeActiveChild()
{
    if (QMdiSubWindow *child = activeChild())
        child->close();
}

void TKaveltorForm::closeAllChildren()
{
    if (!activeChild())
        return;
    runCloseAllChildren(*this);
}

void TKaveltorForm::btReverseConvClick()
{
    if (!deps_.reverseWindow || takenOver_)
        return;
    if (closeAllBeforeTakeOver(QStringLiteral("For Reverse Conversion all\r\nopen files will be closed!\r\nDo you want to continue?")))
        deps_.reverseWindow(*this);
}

void TKaveltorForm::TileHorizontally()
{
    // Each child takes the full width, stacked from the top; none is made
    // smaller than its minimum (the workspace scrolls instead).
    QList<QMdiSubWindow *> children;
    for (QMdiSubWindow *child : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isHidden() && !child->isMinimized())
            children.append(child);
    }
    if (children.isEmpty())
        return;
    QList<QSize> minimums;
    for (QMdiSubWindow *child : children) {
        if (child->isMaximized())
            child->showNormal();
        minimums.append(child->minimumSizeHint().expandedTo(child->minimumSize()));
    }
    // Rows that reach below the workspace bring its vertical scroll bar,
    // which takes its width from theirs.
    QSize workspace = mdi_->contentsRect().size();
    QList<QRect> rows = tileRows(workspace, minimums);
    if (rows.last().bottom() >= workspace.height()) {
        workspace.rwidth() -= mdi_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mdi_);
        rows = tileRows(workspace, minimums);
    }
    for (int i = 0; i < int(children.size()); ++i)
        children[i]->setGeometry(rows[i]);
}

void TKaveltorForm::fitChildrenIntoWorkspace()
{
    const QSize workspace = mdi_->contentsRect().size(); // without scroll bars
    // Only a change of the size counts: the same size again leaves the
    // windows where they are (a Tile that reaches below the workspace).
    if (workspace == fittedWorkspace_)
        return;
    fittedWorkspace_ = workspace;
    for (QMdiSubWindow *child : mdi_->subWindowList()) {
        if (child->isHidden() || child->isMinimized() || child->isMaximized())
            continue;
        const QSize minimum = child->minimumSizeHint().expandedTo(child->minimumSize());
        const QRect fitted = fitIntoWorkspace(child->geometry(), workspace, minimum);
        if (fitted != child->geometry())
            child->setGeometry(fitted);
    }
}

namespace {

ChildWindow *documentOf(QMdiSubWindow *child)
{
    auto *window = child ? dynamic_cast<ChildWindow *>(child->widget()) : nullptr;
    return window && window->layoutArrangement() ? window : nullptr;
}

} // namespace

void TKaveltorForm::ItransBottom1Click(bool checkedNow)
{
    if (ChildWindow *doc = documentOf(activeChild()))
        doc->applyLayoutStep(ItransBottom1Step(!checkedNow));
}

void TKaveltorForm::Conversiontiled1Click(bool checkedNow)
{
    if (ChildWindow *doc = documentOf(activeChild()))
        doc->applyLayoutStep(Conversiontiled1Step(!checkedNow));
}

void TKaveltorForm::rbtWindowLayoutClick()
{
    ChildWindow *doc = documentOf(activeChild());
    if (!doc || windowLayoutItems_.size() != 2)
        return;
    for (LayoutStep step : rbtWindowLayoutSteps(*doc->layoutArrangement(), windowLayoutItems_[0]->isChecked(),
                                                windowLayoutItems_[1]->isChecked()))
        doc->applyLayoutStep(step);
}

void TKaveltorForm::mergeChildMenus()
{
    for (QAction *a : mergedActions_)
        menuBar()->removeAction(a);
    mergedActions_.clear();
    if (RibbonMode)
        return;
    QMdiSubWindow *child = activeChild();
    auto *window = child ? dynamic_cast<ChildWindow *>(child->widget()) : nullptr;
    if (!window)
        return;
    QAction *before = menu(menuName::Tools)->menuAction();
    for (QMenu *m : window->mergedMenus()) {
        menuBar()->insertMenu(before, m);
        mergedActions_.append(m->menuAction());
    }
}

// The one place that sets the commands that follow the child windows: those
// that need a child window are on while one exists; once the last document
// has closed (its window may not be gone yet), those that act on a document
// go off as well and the formatting bar is usable again for the next one.
void TKaveltorForm::updateChildControls(bool lastDocumentClosed)
{
    const bool any = !lastDocumentClosed && !childWindows().isEmpty();
    for (const char *name : {cmd::btClose, cmd::rbtClose, cmd::rbtCloseAll, cmd::rbtTile, cmd::rbtWindows,
                             cmd::rbtCascade, cmd::btItransSave, cmd::btDevanagariSave, cmd::btTransliterationSave,
                             cmd::btCombinedSave, cmd::rbtSave, cmd::btPrint, cmd::btPrintPreview, cmd::rbtPrint,
                             cmd::rbtPreview, cmd::rbtColors, cmd::rbtFonts})
        setEnabledIfWired(command(QLatin1String(name)), any);
    // So do the per-pane entries of the save, print and preview drop-downs
    // and the editing and formatting commands on the focused pane.
    for (const char *drop : {menuName::SaveMenu, menuName::PrintMenu, menuName::PreviewMenu}) {
        for (QAction *a : menu(QLatin1String(drop))->actions())
            setEnabledIfWired(a, any);
    }
    for (QAction *a : paneCommands_)
        setEnabledIfWired(a, any);
    // The paragraph commands show the focused pane once there is one.
    if (!any) {
        for (QAction *a : paneStateCommands_) {
            a->setEnabled(false);
            a->setChecked(false);
        }
        if (auto *options = findChild<QAbstractButton *>(QStringLiteral("rtbParagraphOptions")))
            options->setEnabled(false);
    }
    if (lastDocumentClosed) {
        for (const char *name : {cmd::btConvert, cmd::btPaste, cmd::btInsertChar, cmd::rbtPaste, cmd::rbtInsertChar})
            setEnabledIfWired(command(QLatin1String(name)), false);
        setPaneFormatting(true);
    }
    showDocumentControls(lastDocumentClosed ? nullptr : documentOf(activeChild()));
}

void TKaveltorForm::syncWindowLayoutGroup() { showDocumentControls(documentOf(activeChild())); }

void TKaveltorForm::showDocumentControls(const ChildWindow *doc)
{
    // So do the group and the font boxes (they follow its carets).
    for (const char *name : {partName::rbtWindowLayout, partName::cmbFont, partName::cmbFontSize, partName::rcmbFont,
                             partName::rcmbFontSize}) {
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(doc != nullptr);
    }
    if (doc && windowLayoutItems_.size() == 2) {
        windowLayoutItems_[0]->setChecked(doc->layoutArrangement()->itransAtBottom);
        windowLayoutItems_[1]->setChecked(doc->layoutArrangement()->tiled);
    }
}

void TKaveltorForm::postChildClosed(int code)
{
    if (closeAllRunning_)
        childClosedNotices_.push_back(code);
}

QList<CloseAllHost::ChildId> TKaveltorForm::childOrder() const
{
    QList<ChildId> ids;
    for (QMdiSubWindow *child : childWindows())
        ids.append(reinterpret_cast<ChildId>(child));
    return ids;
}

void TKaveltorForm::processPendingEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TKaveltorForm::closeChild(ChildId id)
{
    for (QMdiSubWindow *child : childWindows()) {
        if (reinterpret_cast<ChildId>(child) == id) {
            child->close();
            return;
        }
    }
}

bool TKaveltorForm::childCloseQuery(ChildId id)
{
    for (QMdiSubWindow *child : childWindows()) {
        if (reinterpret_cast<ChildId>(child) == id) {
            auto *window = dynamic_cast<ChildWindow *>(child->widget());
            return !window || window->CloseQuery();
        }
    }
    return true;
}

std::optional<int> TKaveltorForm::takeChildClosedNotice()
{
    if (childClosedNotices_.empty())
        return std::nullopt;
    int code = childClosedNotices_.front();
    childClosedNotices_.pop_front();
    return code;
}

void TKaveltorForm::closeMainWindow()
{
    ordinaryClose_ = true;
    close();
    ordinaryClose_ = false;
}

void TKaveltorForm::runCloseAllRun()
{
    closeAllRunning_ = true;
    childClosedNotices_.clear();
    QPointer<TKaveltorForm> self(this);
    runCloseAll(*this);
    if (self)
        closeAllRunning_ = false;
}

void TKaveltorForm::Exit() { runExit(*this); }

void TKaveltorForm::closeEvent(QCloseEvent *event)
{
    // Taken over by the batch or reverse-conversion window: no Close.
    if (takenOver_ && !ordinaryClose_) {
        event->ignore();
        return;
    }
    if (ordinaryClose_) {
        FormCloseQuery();
        event->accept();
        return;
    }
    // A close request from the window system closes the children one at a
    // time first; the run closes the main window itself when none is left.
    event->ignore();
    QTimer::singleShot(0, this, &TKaveltorForm::runCloseAllRun);
}

// ---------------------------------------------------------------- dispatch

void TKaveltorForm::dispatchEditor(EditorCommand cmd)
{
    QMdiSubWindow *child = activeChild();
    if (!child || !deps_.documents)
        return;
    if (std::optional<QString> action = editorAction(cmd, focusedName(child)))
        deps_.documents->runAction(*action);
}

bool TKaveltorForm::FormShortCut(int key, Qt::KeyboardModifiers modifiers)
{
    switch (shortcutCommand(key, modifiers.testFlag(Qt::ControlModifier), activeChild() != nullptr)) {
    case ShortcutCommand::None:
        return false;
    case ShortcutCommand::Save:
        dispatchEditor(EditorCommand::Save);
        return true;
    case ShortcutCommand::Print:
        if (deps_.documents)
            deps_.documents->runAction(QLatin1String(docaction::rvActionPrint1));
        return true;
    case ShortcutCommand::Open:
        OpenClick();
        return true;
    case ShortcutCommand::New:
        NewClick();
        return true;
    }
    return false;
}

bool TKaveltorForm::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever changed the workspace's size (the main window's size, the
    // tool bars), the documents are fitted into it again; its own scroll
    // bars coming and going do not count.
    if (event->type() == QEvent::Resize && watched == mdi_) {
        QMetaObject::invokeMethod(this, [this] { fitChildrenIntoWorkspace(); }, Qt::QueuedConnection);
        return false;
    }
    // Children come and go in the MDI area's viewport.
    if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) &&
        watched == mdi_->viewport()) {
        QMetaObject::invokeMethod(this, [this] { updateChildControls(); }, Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::ChildPolished && watched == mdi_->viewport()) {
        auto *child = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child());
        if (child && child->style() != childWindowStyle_)
            child->setStyle(childWindowStyle_);
        return false;
    }
    // The main window sees its keys before its menus and controls do.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    if (shortcutCommand(key->key(), ctrl, activeChild() != nullptr) == ShortcutCommand::None)
        return QMainWindow::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress)
        FormShortCut(key->key(), key->modifiers());
    return true;
}

// ---------------------------------------------------------------- menus

ChildKind TKaveltorForm::activeKind() const
{
    QMdiSubWindow *child = activeChild();
    return childKindOf(child != nullptr, componentName(child));
}

void TKaveltorForm::File1Click()
{
    const ChildKind kind = activeKind();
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
    const ToolsMenuState s = toolsMenuState(kind, focusedName(child) == QLatin1String("ItransMemo"));
    setEnabledIfWired(command(cmd::InsertDevCharacter), s.insertCharacter);
    setEnabledIfWired(command(cmd::BatchConversion1), s.batchConversion);
    setEnabledIfWired(command(cmd::ReverseConversion1), s.reverseConversion);
}

void TKaveltorForm::PreferencesClick()
{
    const ChildKind kind = activeKind();
    // The document tells its own arrangement; another window has none.
    const ChildWindow *doc = documentOf(activeChild());
    const LayoutArrangement layout = doc ? *doc->layoutArrangement() : LayoutArrangement{};
    const PreferencesMenuState s = preferencesMenuState(kind, layout.itransAtBottom, layout.tiled, ribbonShown());
    setEnabledIfWired(command(menuName::Background1), s.backgroundColour);
    setEnabledIfWired(command(menuName::FontStyle1), s.fontStyle);
    setEnabledIfWired(command(cmd::ItransBottom1), s.itransBottomEnabled);
    command(cmd::ItransBottom1)->setCheckable(true);
    command(cmd::ItransBottom1)->setChecked(s.itransBottomChecked);
    setEnabledIfWired(command(cmd::Conversiontiled1), s.tiledEnabled);
    command(cmd::Conversiontiled1)->setCheckable(true);
    command(cmd::Conversiontiled1)->setChecked(s.tiledChecked);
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
    for (QAction *a : items.mid(2))
        window->removeAction(a), a->deleteLater();
    const QList<QMdiSubWindow *> children = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (!children.isEmpty())
        window->addSeparator();
    int number = 1;
    for (QMdiSubWindow *child : children) {
        if (child->isHidden())
            continue;
        QAction *a = window->addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->windowTitle()));
        a->setCheckable(true);
        a->setChecked(child == activeChild());
        QPointer<QMdiSubWindow> target = child;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                mdi_->setActiveSubWindow(target);
        });
    }
}

void TKaveltorForm::Toolbars1Click()
{
    const char *const items[3] = {cmd::Standard1, cmd::Editing1, cmd::Formatting1};
    for (int i = 0; i < 3; ++i)
        command(QLatin1String(items[i]))->setChecked(bars_[i]->isVisible());
}

void TKaveltorForm::rbtWindowsDropDown()
{
    QMenu *drop = menu(menuName::WindowsMenu);
    drop->clear();
    QMdiSubWindow *active = activeChild();
    for (QMdiSubWindow *child : childWindows()) {
        QAction *a = drop->addAction(child->windowTitle());
        a->setCheckable(true);
        a->setChecked(child == active);
        const QString caption = child->windowTitle();
        connect(a, &QAction::triggered, this, [this, caption] {
            // Shows the first child with that caption.
            for (QMdiSubWindow *c : childWindows()) {
                if (c->windowTitle() == caption) {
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
    const std::pair<const char *, bool> entries[] = {
        {cmd::apNew, appState_.newEntry},   {cmd::apOpen, appState_.openEntry}, {cmd::apSave, appState_.save},
        {cmd::apSaveAs, appState_.saveAs},  {cmd::apClose, appState_.close},    {cmd::apCloseAll, appState_.closeAll},
        {cmd::apPrint, appState_.others},   {cmd::apPreview, appState_.others}, {cmd::apPageSetup, appState_.others},
        {cmd::apOptions, appState_.others}, {cmd::apExit, appState_.others}};
    for (const auto &[name, enabled] : entries)
        setEnabledIfWired(command(QLatin1String(name)), enabled);
    if (!appState_.copyRecent)
        return;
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
        if (slot.caption.startsWith(QLatin1Char('-')) || slot.caption.mid(1, 5) == QLatin1String("Clear"))
            continue;
        QAction *e = appMenu_->recentEntry(i);
        // The title is shown on a button, not in a menu: as plain text,
        // without the slot's hot-key mark (a button reads "&&" as "&").
        e->setText(RecentFiles::menuCaption(slot.caption));
        e->setIconText(RecentFiles::shownText(slot.caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        e->setData(slot.caption);
        e->setToolTip(RecentFiles::pathOf(slot.caption));
        e->setVisible(slot.visible);
        e->setEnabled(slot.enabled);
    }
}

void TKaveltorForm::rbtOpenDropDown()
{
    const QList<QAction *> items = menu(menuName::ReopenMenu)->actions();
    for (int i = 0; i < items.size() && i < reopenSlots_.size(); ++i) {
        items[i]->setSeparator(reopenSlots_[i]->isSeparator());
        items[i]->setText(reopenSlots_[i]->text());
        items[i]->setVisible(reopenSlots_[i]->isVisible());
        items[i]->setEnabled(reopenSlots_[i]->isEnabled());
    }
}

// ---------------------------------------------------------------- recent files

void TKaveltorForm::syncRecentMenus()
{
    for (int i = 0; i < RecentFiles::Slots; ++i) {
        const RecentFiles::Slot &slot = recent_.slot(i);
        QAction *a = reopenSlots_[i];
        // The separator slot's caption "-" only makes it one: a separator
        // with a text would draw it.
        a->setSeparator(slot.caption == QLatin1String("-"));
        a->setText(RecentFiles::menuCaption(slot.caption));
        a->setVisible(slot.visible);
        a->setEnabled(slot.enabled);
    }
}

void TKaveltorForm::dohistory(const QString &path)
{
    recent_.dohistory(path);
    syncRecentMenus();
}

void TKaveltorForm::reopenSlotClick(int slot)
{
    switch (recent_.slot(slot).handler) {
    case RecentFiles::Handler::OpenEntry: N11Click(slot); break;
    case RecentFiles::Handler::ClearList: ClearList1Click(); break;
    case RecentFiles::Handler::None: break;
    }
}

void TKaveltorForm::N11Click(int slot) { N11ClickCaption(recent_.slot(slot).caption); }

void TKaveltorForm::N11ClickCaption(const QString &caption)
{
    const QString path = RecentFiles::pathOf(caption);
    const QString head = QStringLiteral("Could not open ") + path + QStringLiteral(" !");
    if (!QFileInfo::exists(path)) {
        deps_.asker->message(head + QStringLiteral("\r\nFile does not exist!"));
        return;
    }
    if (activeChild()) {
        const QString name = QFileInfo(path).fileName();
        for (QMdiSubWindow *child : mdi_->subWindowList()) {
            if (child->windowTitle() == name) {
                deps_.asker->message(head + QStringLiteral("\r\nFile already open!"));
                return;
            }
        }
    }
    if (!deps_.documents) {
        deps_.asker->message(head);
        return;
    }
    deps_.documents->OpenRecentFile(path);
}

void TKaveltorForm::ClearList1Click()
{
    recent_.clear();
    for (int i = 0; i < RecentFiles::EntrySlots; ++i)
        deps_.store->writeString(RecentFiles::valueName(i), QString());
    syncRecentMenus();
}

// ---------------------------------------------------------------- documents

void TKaveltorForm::openIntoDocuments(const QString &fileName, bool reportMissingModule)
{
    if (deps_.documents) {
        deps_.documents->OpenFile(fileName);
    } else if (reportMissingModule) {
        deps_.asker->message(QStringLiteral("Could not open ") + QFileInfo(fileName).fileName() + QStringLiteral(" !"));
    }
}

void TKaveltorForm::NewClick()
{
    if (deps_.documents)
        deps_.documents->NewClick();
}

void TKaveltorForm::OpenClick()
{
    if (deps_.documents)
        deps_.documents->OpenClick();
}

void TKaveltorForm::OpenFile(const QString &fileName) { openIntoDocuments(fileName, true); }

void TKaveltorForm::OpenFileNew(const QString &firstArgument)
{
    if (deps_.documents)
        deps_.documents->OpenFileNew(firstArgument);
    else if (!firstArgument.isEmpty())
        openIntoDocuments(firstArgument, true);
}

void TKaveltorForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TKaveltorForm::dropEvent(QDropEvent *event)
{
    // Files dropped together open one after the other, in the listed order.
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    for (const QString &file : files)
        OpenFile(file);
}

// ---------------------------------------------------------------- misc

void TKaveltorForm::openLink(const QString &target)
{
    if (isAllowedLink(target))
        deps_.openUrl(QUrl(target.trimmed()));
}

void TKaveltorForm::restoreOrRaise()
{
    // A hidden window is restored; a shown one only comes to the front. A
    // minimized one stays minimized and asks the desktop for the user's
    // attention instead (its task-bar entry is marked), so that a file handed
    // over does not open unseen.
    if (!isVisible()) {
        showNormal();
    } else if (isMinimized()) {
        deps_.alert(this);
    } else {
        raise();
        activateWindow();
    }
    emit restoreRequested();
}

void TKaveltorForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TKaveltorForm::FormResize()
{
    const int w = statusPanelWidth(statusBar()->width());
    for (QLabel *panel : panels_)
        panel->setFixedWidth(w);
}
