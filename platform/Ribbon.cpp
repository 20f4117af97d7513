/*
 * Builds the ribbon's widget tree. Ribbon stacks a caption label over a tab widget whose top-left
 * corner holds the application button. addPage wraps each RibbonPage in a scroll-area tab,
 * RibbonPage::addGroup lines RibbonGroups up from left to right, and each RibbonGroup lays out its
 * buttons and widgets in a row above its title. setActivePage and activePage find pages through
 * their scroll-area holders, so any tab that is not such a holder is skipped.
 */
#include "Ribbon.hpp"

#include "ApplicationMenu.hpp"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QScrollArea>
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
    // The item row gets stretch 1, so it takes any spare height and the title row stays at the
    // bottom.
    items_ = new QHBoxLayout;
    items_->setSpacing(1);
    outer->addLayout(items_, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    auto *title = new QLabel(caption.trimmed(), this);
    title->setAlignment(Qt::AlignCenter);
    bottom->addWidget(title, 1);
    // option_ stays null without the option button, and optionButton() then returns null.
    if (withOptionButton) {
        option_ = new QToolButton(this);
        option_->setObjectName(QStringLiteral("optionButton"));
        option_->setText(QStringLiteral("\u2198"));
        option_->setToolTip(caption.trimmed());
        option_->setAutoRaise(true);
        option_->setFixedSize(14, 14);
        bottom->addWidget(option_);
    }
    outer->addLayout(bottom);
}

QToolButton *RibbonGroup::addButton(QAction *action, QMenu *dropDown, bool large)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    button->setIconSize(large ? QSize(24, 24) : QSize(16, 16));
    if (dropDown) {
        button->setMenu(dropDown);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (large) {
        // The arrow of a drop-down takes room from the text below the icon.
        if (dropDown)
            button->setMinimumWidth(button->sizeHint().width() + 12);
        items_->addWidget(button);
        // A large button closes the current small-button column, so the next small button opens a
        // new column to its right.
        column_ = nullptr;
        return button;
    }
    // A new column opens when there is none or the current one holds three buttons. For example,
    // the fourth small button in a row finds inColumn_ at 3, gets a fresh column and goes in at
    // index 0.
    if (!column_ || inColumn_ == 3) {
        column_ = new QVBoxLayout;
        column_->setSpacing(0);
        column_->addStretch(1);
        items_->addLayout(column_);
        inColumn_ = 0;
    }
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Inserting at inColumn_ places each button above the column's trailing stretch, so the
    // buttons stack from the top down.
    column_->insertWidget(inColumn_++, button);
    return button;
}

void RibbonGroup::addWidget(QWidget *widget)
{
    // The widget is re-parented to the group, and like a large button it ends the current
    // small-button column.
    widget->setParent(this);
    items_->addWidget(widget);
    column_ = nullptr;
}

RibbonPage::RibbonPage(QWidget *parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    // The trailing stretch keeps the groups packed to the left, and addGroup inserts in front of
    // it.
    layout_->addStretch(1);
}

RibbonGroup *RibbonPage::addGroup(const QString &caption, bool withOptionButton)
{
    auto *group = new RibbonGroup(caption, withOptionButton, this);
    group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The group goes before the last layout item, the stretch, so groups appear in the order they
    // were added.
    layout_->insertWidget(layout_->count() - 1, group);
    return group;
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
    appButton_ = new QToolButton(tabs_);
    appButton_->setObjectName(QStringLiteral("AdvShapeButton2"));
    appButton_->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    appButton_->setIconSize(QSize(20, 20));
    appButton_->setToolTip(QStringLiteral("Kaveltor"));
    appButton_->setAutoRaise(true);
    tabs_->setCornerWidget(appButton_, Qt::TopLeftCorner);
    outer->addWidget(tabs_);

    // The signal is emitted before the menu opens. The menu opens just below the button, and only
    // once setApplicationMenu has supplied one.
    connect(appButton_, &QToolButton::clicked, this, [this] {
        emit applicationButtonClicked();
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
    holder->setFrameShape(QFrame::NoFrame);
    holder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder->setWidgetResizable(true);
    holder->viewport()->setAutoFillBackground(false);
    // The page is created without a parent, and setWidget places it inside the holder.
    auto *page = new RibbonPage;
    page->setObjectName(objectName);
    holder->setWidget(page);
    // The minimum height is taken from the page's hint now, while the page is still empty, and is
    // not updated when groups are added later.
    holder->setMinimumHeight(page->sizeHint().height());
    tabs_->addTab(holder, caption);
    return page;
}

void Ribbon::setActivePage(RibbonPage *page)
{
    // A page that is not in any tab leaves the current tab unchanged.
    for (int i = 0; i < tabs_->count(); ++i) {
        auto *holder = qobject_cast<QScrollArea *>(tabs_->widget(i));
        if (holder && holder->widget() == page)
            tabs_->setCurrentIndex(i);
    }
}

RibbonPage *Ribbon::activePage() const
{
    auto *holder = qobject_cast<QScrollArea *>(tabs_->currentWidget());
    // Returns null when there is no tab or the current tab is not a holder of a RibbonPage.
    return holder ? qobject_cast<RibbonPage *>(holder->widget()) : nullptr;
}

void Ribbon::setCaption(const QString &caption) { caption_->setText(caption); }

QString Ribbon::caption() const { return caption_->text(); }

// The pointer is only stored; the ribbon neither parents nor deletes the menu.
void Ribbon::setApplicationMenu(ApplicationMenu *menu) { appMenu_ = menu; }
