/*
 * Builds a drop-down menu whose content is one widget panel: a left column of command buttons, a
 * vertical rule, a right column of recent-document slots under a heading, and a bottom row of push
 * buttons. The constructor makes every recent slot up front as a hidden, disabled action paired
 * with a button that follows the action's visibility, so callers fill a slot by changing its
 * action in recent_. addEntry and addButton add to the left column and the bottom row, and
 * clicking any of these buttons closes the menu. Recent titles are shortened in the middle by
 * elidedTitle, and recentShownText reports what a slot paints at its present width.
 */
#include "kaveltor/platform/ApplicationMenu.hpp"

#include <algorithm>

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
// A recent document's button: a long path gives up its middle (the folders
// next to the root and the file name stay), and asks for no more width than
// a menu should have; the whole path is its tool tip.
class RecentButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    static constexpr int MaxWidth = 420;

    QSize sizeHint() const override
    {
        QSize size = QToolButton::sizeHint();
        // A 900-pixel hint becomes 420 and a shorter one is kept; the Expanding policy set in the
        // constructor can still stretch the button wider, and paintEvent then shows more of the
        // title.
        size.setWidth(std::min(size.width(), MaxWidth));
        return size;
    }
    // A minimum of 60 lets the layout squeeze the button far below its text width while keeping
    // the style's height; the elided title fills whatever width is left.
    QSize minimumSizeHint() const override { return {60, QToolButton::minimumSizeHint().height()}; }

    // The title as drawn at the present width.
    QString shownText() const
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The margin is taken off both sides of the button area, and a negative result is clamped
        // to zero so elidedText never gets a negative width.
        const QRect inside = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
        const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
        return ApplicationMenu::elidedTitle(option.text, option.fontMetrics, std::max(inside.width() - 2 * margin, 0));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Only the text of the style option is swapped, so icon, state and hover frame come from
        // initStyleOption unchanged.
        option.text = shownText();
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};
} // namespace

QString ApplicationMenu::elidedTitle(const QString &title, const QFontMetrics &metrics, int width)
{
    // With TextShowMnemonic an ampersand is measured as a mnemonic marker rather than as a visible
    // character.
    return metrics.elidedText(title, Qt::ElideMiddle, width, Qt::TextShowMnemonic);
}

QString ApplicationMenu::recentShownText(int index) const
{
    // The constructor fills recentButtons_ with RecentButton objects; value() gives null for an
    // index outside the list, so a bad index yields an empty string.
    auto *button = static_cast<RecentButton *>(recentButtons_.value(index));
    return button ? button->shownText() : QString();
}

ApplicationMenu::ApplicationMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("AdvPreviewMenu1"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("appMenuPanel"));
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);

    left_ = new QVBoxLayout;
    left_->setSpacing(1);
    columns->addLayout(left_);
    auto *line = new QFrame(panel);
    line->setFrameShape(QFrame::VLine);
    columns->addWidget(line);

    auto *right = new QVBoxLayout;
    right->setSpacing(1);
    right->addWidget(new QLabel(QStringLiteral("Recent Documents"), panel));
    // Every slot is made here, RecentCount of them; later code only shows, hides or retitles them
    // through their actions.
    for (int i = 0; i < RecentCount; ++i) {
        auto *entry = new QAction(this);
        entry->setVisible(false);
        entry->setEnabled(false);
        auto *button = new RecentButton(panel);
        button->setDefaultAction(entry);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setVisible(false);
        // Each change of the action copies its visibility to the button, so making the action
        // visible is what makes the slot appear.
        connect(entry, &QAction::changed, button, [entry, button] { button->setVisible(entry->isVisible()); });
        connect(button, &QToolButton::clicked, this, &QMenu::close);
        right->addWidget(button);
        recent_.append(entry);
        recentButtons_.append(button);
    }
    right->addStretch(1);
    auto *rightBox = new QWidget(panel);
    // The recent column keeps at least 260 pixels and, with stretch factor 1, takes the spare
    // width of the row.
    rightBox->setMinimumWidth(260);
    rightBox->setLayout(right);
    columns->addWidget(rightBox, 1);

    buttons_ = new QHBoxLayout;
    // The stretch comes first, so every button added later by addButton sits at the right end of
    // the row.
    buttons_->addStretch(1);
    outer->addLayout(buttons_);

    auto *holder = new QWidgetAction(this);
    // The panel becomes a menu item through this holder; entries added later go into the panel's
    // layouts, not into the menu's action list.
    holder->setDefaultWidget(panel);
    addAction(holder);
}

QToolButton *ApplicationMenu::addEntry(QAction *action, QMenu *submenu)
{
    // left_ is nested inside the panel's layout, so its parent widget is the panel.
    auto *button = new QToolButton(left_->parentWidget());
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(24, 24));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A button with a submenu opens it at once on press, and the application menu closes when the
    // submenu reports a triggered action; a plain button closes the menu on click.
    if (submenu) {
        button->setMenu(submenu);
        button->setPopupMode(QToolButton::InstantPopup);
        connect(submenu, &QMenu::triggered, this, &QMenu::close);
    } else {
        connect(button, &QToolButton::clicked, this, &QMenu::close);
    }
    left_->addWidget(button);
    entries_.append(action);
    entryButtons_.append(button);
    return button;
}

QPushButton *ApplicationMenu::addButton(QAction *action)
{
    auto *button = new QPushButton(action->text(), left_->parentWidget());
    // A push button has no default action, so text and enabled state are copied now and again on
    // each changed signal.
    button->setEnabled(action->isEnabled());
    connect(action, &QAction::changed, button, [action, button] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    });
    connect(button, &QPushButton::clicked, this, [this, action] {
        // The menu is closed before the action runs, so the action runs with the menu already
        // hidden.
        close();
        action->trigger();
    });
    buttons_->addWidget(button);
    return button;
}
