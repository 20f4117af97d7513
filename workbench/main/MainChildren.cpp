// The main window's child windows: the active one, tiling and fitting them
// into the workspace, the document layout commands, the commands that follow
// the children, and closing them one at a time.
#include "Main.hpp"

#include "ChildLookup.hpp"
#include "CommandNames.hpp"
#include "LayoutCommands.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>

using kv::main::CloseAllHost;
using kv::main::Conversiontiled1Step;
using kv::main::fitIntoWorkspace;
using kv::main::ItransBottom1Step;
using kv::main::rbtWindowLayoutSteps;
using kv::main::runCloseAll;
using kv::main::runCloseAllChildren;
using kv::main::runExit;
using kv::main::tileRows;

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
