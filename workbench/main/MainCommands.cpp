// The main window's own commands: the editor dispatch and shortcuts, recent
// files, opening and dropped files, links and the status bar's panels.
#include "Main.hpp"

#include "ChildLookup.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "CommandNames.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QStatusBar>

using kv::main::editorAction;
using kv::main::EditorCommand;
using kv::main::RecentFiles;
using kv::main::ShortcutCommand;
using kv::main::shortcutCommand;
using kv::main::statusPanelWidth;

void TKaveltorForm::dispatchEditor(EditorCommand cmd)
{
    QMdiSubWindow *child = activeChild();
    if (!child || !deps_.documents)
        return;
    if (std::optional<QString> action = editorAction(cmd, focusedPane(child)))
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
