// The main window's tool-bar system: the classic bars or the ribbon, and
// their colour styles.
#include "Main.hpp"

#include "kaveltor/platform/ApplicationMenu.hpp"
#include "CommandNames.hpp"
#include "kaveltor/platform/Ribbon.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QMenuBar>
#include <QToolBar>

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
