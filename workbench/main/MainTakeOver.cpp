// The batch and reverse-conversion windows take the main window over while
// they are open: no bars, no menu, no Close, a fixed size; closing them gives
// it all back. Opening one closes the other children first.
#include "Main.hpp"

#include "CommandNames.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/Ribbon.hpp"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

void TKaveltorForm::takeOver(const TakeOver &how)
{
    if (takenOver_)
        return;
    takenOver_ = true;
    beforeTakeOver_ = {geometry(), windowFlags(), menuBar()->isVisible(), statusBar()->isVisible(),
                       ribbon_->isVisible(), ribbon_->isEnabled(), {}};
    for (QToolBar *bar : bars_)
        beforeTakeOver_.bars.append({bar->isVisible(), bar->isEnabled()});
    // The window that takes over has its own help (F1).
    for (const char *name : {cmd::HelpContents1, cmd::btHelp, cmd::rbtHelp})
        command(QLatin1String(name))->setEnabled(false);
    if (RibbonMode) {
        ribbon_->hide();
        statusBar()->hide();
    } else {
        for (QToolBar *bar : bars_)
            bar->hide();
        menuBar()->hide();
    }
    Qt::WindowFlags flags = windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    flags &= ~Qt::WindowCloseButtonHint;
    if (how.maximizable)
        flags |= Qt::WindowMaximizeButtonHint;
    else
        flags &= ~Qt::WindowMaximizeButtonHint;
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible)
        show();
    showNormal();
    setFixedSize(how.width, how.height);
}

void TKaveltorForm::giveBack()
{
    if (!takenOver_)
        return;
    takenOver_ = false;
    const bool visible = isVisible();
    setWindowFlags(beforeTakeOver_.flags);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(beforeTakeOver_.geometry);
    menuBar()->setVisible(beforeTakeOver_.menuBar);
    statusBar()->setVisible(beforeTakeOver_.statusBar);
    ribbon_->setVisible(beforeTakeOver_.ribbon);
    ribbon_->setEnabled(beforeTakeOver_.ribbonEnabled);
    for (int i = 0; i < bars_.size() && i < beforeTakeOver_.bars.size(); ++i) {
        bars_[i]->setVisible(beforeTakeOver_.bars[i].first);
        bars_[i]->setEnabled(beforeTakeOver_.bars[i].second);
    }
    for (const char *name : {cmd::HelpContents1, cmd::btHelp, cmd::rbtHelp})
        setEnabledIfWired(command(QLatin1String(name)), true);
    // The ribbon comes back on its Home page, whichever page was showing.
    if (RibbonMode)
        ribbon_->setActivePage(homePage_);
    if (visible)
        show();
}

void TKaveltorForm::BatchConversion1Click()
{
    if (!deps_.batchWindow)
        return;
    if (closeAllBeforeTakeOver(QStringLiteral("For Batch-Conversion all\r\nopen files will be closed!\r\nDo you want to continue?")))
        deps_.batchWindow(*this);
}

bool TKaveltorForm::closeAllBeforeTakeOver(const QString &question)
{
    if (childWindows().isEmpty())
        return true;
    if (deps_.asker->ask(Asker::Kind::Question, question, Asker::Yes | Asker::No) != Asker::Yes)
        return false;
    // Each document asks its save questions; one whose question is
    // cancelled stays open, and the window that takes the main window over
    // opens beside it all the same.
    runCloseAllChildren(*this);
    return true;
}
