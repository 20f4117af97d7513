/*
 * Builds a tabbed command strip. Ribbon holds a caption, a tab widget whose pages sit in scroll
 * areas, and a corner application button that pops up an ApplicationMenu. Each RibbonPage lays its
 * RibbonGroups out left to right, and on every resize fitGroups folds groups, starting at the
 * right end, into single drop-down buttons until the row fits. A RibbonGroup stacks small buttons
 * three to a column, places large buttons and other widgets side by side, and records each
 * button's action and drop-down so its folded button can offer the same commands as a menu.
 */
#include "kaveltor/platform/Ribbon.hpp"

#include "kaveltor/platform/ApplicationMenu.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

RibbonGroup::RibbonGroup(const QString &caption, bool withOptionButton, QWidget *parent)
    : QFrame(parent), caption_(caption)
{
    setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 0);
    outer->setSpacing(1);
    items_ = new QHBoxLayout;
    items_->setSpacing(1);
    // The items row takes all spare height, so the caption row stays at its own height along the
    // bottom edge.
    outer->addLayout(items_, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    auto *title = new QLabel(caption.trimmed(), this);
    title->setAlignment(Qt::AlignCenter);
    bottom->addWidget(title, 1);
    if (withOptionButton) {
        option_ = new QToolButton(this);
        option_->setObjectName(QStringLiteral("optionButton"));
        option_->setText(QStringLiteral("\u2198"));
        option_->setToolTip(caption.trimmed());
        option_->setAutoRaise(true);
        option_->setFixedSize(14, 14);
        option_->setFocusPolicy(Qt::NoFocus);
        bottom->addWidget(option_);
    }
    outer->addLayout(bottom);
}

QToolButton *RibbonGroup::addButton(QAction *action, QMenu *dropDown, bool large)
{
    auto *button = new QToolButton(this);
    // Like a tool bar's buttons, the ribbon's never take the focus: the
    // keys keep going to the pane the user works in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    button->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    if (dropDown) {
        button->setMenu(dropDown);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Large and small buttons alike are recorded in insertion order for the folded menu; widgets
    // from addWidget are not.
    commands_.append({action, dropDown});
    if (large) {
        // The arrow of a drop-down takes room from the text below the icon.
        if (dropDown)
            button->setMinimumWidth(button->sizeHint().width() + 12);
        items_->addWidget(button);
        // Clearing column_ makes the next small button start a fresh column after this large one.
        column_ = nullptr;
        return button;
    }
    // A column holds at most three small buttons, so the fourth starts a new column.
    if (!column_ || inColumn_ == 3) {
        column_ = new QVBoxLayout;
        column_->setSpacing(0);
        column_->addStretch(1);
        items_->addLayout(column_);
        inColumn_ = 0;
    }
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The stretch was added first, and inserting at inColumn_ keeps it last: after three buttons
    // the column holds buttons at 0, 1 and 2 and the stretch at 3, so buttons stack from the top.
    column_->insertWidget(inColumn_++, button);
    return button;
}

void RibbonGroup::addWidget(QWidget *widget)
{
    // Option buttons and check boxes act at a click and leave the focus
    // where it was; boxes that take typing (font name and size) keep theirs.
    for (QAbstractButton *button : widget->findChildren<QAbstractButton *>())
        button->setFocusPolicy(Qt::NoFocus);
    if (qobject_cast<QAbstractButton *>(widget))
        widget->setFocusPolicy(Qt::NoFocus);
    widget->setParent(this);
    items_->addWidget(widget);
    // A widget ends the current column, as a large button does.
    column_ = nullptr;
    ++widgets_;
}

QToolButton *RibbonGroup::foldedButton()
{
    // Built once; later calls return the same button, so its menu lists the commands present at
    // the first call.
    if (folded_)
        return folded_;
    auto *menu = new QMenu(this);
    for (const auto &[action, drop] : commands_) {
        menu->addAction(action);
        if (drop) {
            // A drop-down appears as a submenu directly after its own command.
            QAction *sub = menu->addMenu(drop);
            sub->setText(action->text() + QStringLiteral(" ▸"));
        }
    }
    // The button's parent is the group's parent, since fitGroups places it in the page's row
    // beside the group.
    folded_ = new QToolButton(parentWidget());
    folded_->setObjectName(QStringLiteral("folded"));
    folded_->setFocusPolicy(Qt::NoFocus);
    folded_->setText(caption_.trimmed());
    folded_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The icon is the first command's, or empty when the group has no commands.
    folded_->setIcon(commands_.isEmpty() ? QIcon() : commands_.first().first->icon());
    folded_->setIconSize(QSize(24, 24));
    folded_->setAutoRaise(true);
    folded_->setPopupMode(QToolButton::InstantPopup);
    folded_->setMenu(menu);
    folded_->hide();
    return folded_;
}

RibbonPage::RibbonPage(QWidget *parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    // The trailing stretch keeps groups packed left; addGroup inserts each group just before it.
    layout_->addStretch(1);
}

RibbonGroup *RibbonPage::addGroup(const QString &caption, bool withOptionButton)
{
    auto *group = new RibbonGroup(caption, withOptionButton, this);
    group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout_->insertWidget(layout_->count() - 1, group);
    groups_.append(group);
    return group;
}

// A zero minimum width lets the scroll area shrink the page to the window, so resizeEvent fires
// and groups fold.
QSize RibbonPage::minimumSizeHint() const
{
    // Any width: groups fold when it is short.
    return QSize(0, QWidget::minimumSizeHint().height());
}

void RibbonPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitGroups();
}

void RibbonPage::fitGroups()
{
    const QMargins m = layout_->contentsMargins();
    const int room = width() - m.left() - m.right();
    QList<bool> folded(groups_.size(), false);
    auto needed = [&] {
        int total = 0;
        for (int i = 0; i < groups_.size(); ++i) {
            total += folded[i] ? groups_[i]->foldedButton()->sizeHint().width() : groups_[i]->sizeHint().width();
            total += layout_->spacing();
        }
        return total;
    };
    // Folding starts fresh on each call, from the last group backward, while the row is too wide;
    // a group that cannot fold stays open and the next one to its left is tried. With room 500,
    // groups 300, 150 and 200 wide, spacing 2 and a folded button 60 wide: 656 folds the third,
    // 516 folds the second, 376 fits.
    for (int i = int(groups_.size()) - 1; i >= 0 && needed() > room; --i)
        folded[i] = groups_[i]->canFold();
    for (int i = 0; i < groups_.size(); ++i) {
        if (!groups_[i]->canFold())
            continue;
        QToolButton *button = groups_[i]->foldedButton();
        // The folded button is inserted just after its group once; afterwards only the visibility
        // of the pair changes.
        if (layout_->indexOf(button) < 0)
            layout_->insertWidget(layout_->indexOf(groups_[i]) + 1, button);
        groups_[i]->setVisible(!folded[i]);
        button->setVisible(folded[i]);
    }
}

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    // The ribbon's own text is a point smaller than the window's.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    setFont(small);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("ribbonCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    outer->addWidget(caption_);

    tabs_ = new QTabWidget(this);
    tabs_->setDocumentMode(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    appButton_ = new QToolButton(tabs_);
    appButton_->setObjectName(QStringLiteral("AdvShapeButton2"));
    appButton_->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    appButton_->setIconSize(QSize(20, 20));
    appButton_->setToolTip(QStringLiteral("Kaveltor"));
    appButton_->setAutoRaise(true);
    appButton_->setFocusPolicy(Qt::NoFocus);
    tabs_->setCornerWidget(appButton_, Qt::TopLeftCorner);
    outer->addWidget(tabs_);

    connect(appButton_, &QToolButton::clicked, this, [this] {
        emit applicationButtonClicked();
        // The signal goes out first; the menu then opens under the button's lower-left corner, and
        // only when one is set.
        if (appMenu_)
            appMenu_->popup(appButton_->mapToGlobal(QPoint(0, appButton_->height())));
    });
    // Pages wider than the window are cut at its right edge; the ribbon
    // never makes the window wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMinimumWidth(1);
}

RibbonPage *Ribbon::addPage(const QString &objectName, const QString &caption)
{
    // Each page sits in a scroll area without scroll bars, so that a page
    // wider than the window keeps its groups whole and is cut at the edge.
    auto *holder = new QScrollArea(tabs_);
    // A click beside a button would otherwise give the scroll area the
    // focus, taking it from the pane the user works in.
    holder->setFocusPolicy(Qt::NoFocus);
    holder->setFrameShape(QFrame::NoFrame);
    holder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable widget follows the viewport's width, which is what drives fitGroups on each
    // window resize.
    holder->setWidgetResizable(true);
    holder->viewport()->setAutoFillBackground(false);
    // The page is created without a parent; setWidget hands it to the scroll area.
    auto *page = new RibbonPage;
    page->setObjectName(objectName);
    holder->setWidget(page);
    // With scroll bars off, the holder must be at least as tall as the page, or its lower part
    // would be cut off.
    holder->setMinimumHeight(page->sizeHint().height());
    tabs_->addTab(holder, caption);
    return page;
}

void Ribbon::setActivePage(RibbonPage *page)
{
    // A page not found among the tabs leaves the current tab unchanged.
    for (int i = 0; i < tabs_->count(); ++i) {
        auto *holder = qobject_cast<QScrollArea *>(tabs_->widget(i));
        if (holder && holder->widget() == page)
            tabs_->setCurrentIndex(i);
    }
}

RibbonPage *Ribbon::activePage() const
{
    auto *holder = qobject_cast<QScrollArea *>(tabs_->currentWidget());
    // Null when there are no tabs or the current tab is not a page holder.
    return holder ? qobject_cast<RibbonPage *>(holder->widget()) : nullptr;
}

void Ribbon::setCaption(const QString &caption) { caption_->setText(caption); }

QString Ribbon::caption() const { return caption_->text(); }

// With no menu set, clicking the application button only emits applicationButtonClicked.
void Ribbon::setApplicationMenu(ApplicationMenu *menu) { appMenu_ = menu; }
