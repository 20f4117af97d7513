#include "Ribbon.hpp"

#include "ApplicationMenu.hpp"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

RibbonGroup::RibbonGroup(const QString &caption, bool withOptionButton, QWidget *parent)
    : QFrame(parent), caption_(caption)
{
    setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 1);
    outer->setSpacing(1);
    items_ = new QHBoxLayout;
    items_->setSpacing(1);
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
    items_->addWidget(button);
    return button;
}

void RibbonGroup::addWidget(QWidget *widget)
{
    widget->setParent(this);
    items_->addWidget(widget);
}

RibbonPage::RibbonPage(QWidget *parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(3, 3, 3, 3);
    layout_->setSpacing(3);
    layout_->addStretch(1);
}

RibbonGroup *RibbonPage::addGroup(const QString &caption, bool withOptionButton)
{
    auto *group = new RibbonGroup(caption, withOptionButton, this);
    layout_->insertWidget(layout_->count() - 1, group);
    return group;
}

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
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

    connect(appButton_, &QToolButton::clicked, this, [this] {
        emit applicationButtonClicked();
        if (appMenu_)
            appMenu_->popup(appButton_->mapToGlobal(QPoint(0, appButton_->height())));
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

RibbonPage *Ribbon::addPage(const QString &objectName, const QString &caption)
{
    auto *page = new RibbonPage(tabs_);
    page->setObjectName(objectName);
    tabs_->addTab(page, caption);
    return page;
}

void Ribbon::setActivePage(RibbonPage *page) { tabs_->setCurrentWidget(page); }

RibbonPage *Ribbon::activePage() const { return qobject_cast<RibbonPage *>(tabs_->currentWidget()); }

void Ribbon::setCaption(const QString &caption) { caption_->setText(caption); }

QString Ribbon::caption() const { return caption_->text(); }

void Ribbon::setApplicationMenu(ApplicationMenu *menu) { appMenu_ = menu; }
