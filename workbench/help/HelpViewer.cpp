#include "HelpViewer.hpp"

#include "HelpCatalog.hpp"
#include "HelpWindow.hpp"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <QTimer>

using kv::help::HelpCatalog;
using kv::help::HelpTarget;

HelpViewer::HelpViewer(const QString &folder, QObject *parent) : QObject(parent), folder_(folder) {}

HelpViewer::~HelpViewer() { delete window_.data(); }

QWidget *HelpViewer::window() const { return window_.data(); }

void HelpViewer::showHelpContents()
{
    const auto catalog = HelpCatalog::load(folder_);
    if (!catalog)
        return;
    present(*catalog)->showContents();
}

void HelpViewer::showHelpContext(int context)
{
    showPlace([context](const HelpCatalog &c) { return c.context(context); });
}

void HelpViewer::showHelpKeyword(const QString &keyword)
{
    const auto catalog = HelpCatalog::load(folder_);
    if (!catalog)
        return;
    HelpWindow *w = present(*catalog);
    w->showIndex(keyword);
    if (const auto entry = catalog->keyword(keyword))
        w->showTarget(entry->target);
    else if (w->currentPage().isEmpty())
        w->showTarget(catalog->startPage());
}

void HelpViewer::showHelpTopic(const QString &topic)
{
    showPlace([&topic](const HelpCatalog &c) { return c.resolve(topic); });
}

void HelpViewer::showPlace(const std::function<std::optional<HelpTarget>(const HelpCatalog &)> &find)
{
    const auto catalog = HelpCatalog::load(folder_);
    if (!catalog)
        return;
    if (const auto target = find(*catalog))
        present(*catalog)->showTarget(*target);
}

std::function<void(int)> HelpViewer::messageBoxHelp()
{
    QPointer<HelpViewer> self(this);
    return [self](int context) {
        if (HelpViewer *viewer = self.data())
            QTimer::singleShot(0, viewer, [viewer, context] { viewer->showHelpContext(context); });
    };
}

void HelpViewer::closeAll()
{
    if (window_)
        window_->close();
}

namespace {

// A shown window of the program that stays above the others (the character
// table): the help window has to stay above as well to come in front of it.
bool anotherWindowStaysOnTop(const QWidget *help)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != help && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint))
            return true;
    }
    return false;
}

} // namespace

QRect HelpViewer::placeOnScreen(QSize size, const QRect &available, const QMargins &frame)
{
    // The whole window with its frame and title bar inside the screen's free
    // area, centred; a screen too small for it gets a smaller window.
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    size = size.boundedTo(available.size() - frameSize);
    QRect outer(QPoint(), size + frameSize);
    outer.moveCenter(available.center());
    outer.moveTop(std::max(outer.top(), available.top()));
    outer.moveLeft(std::max(outer.left(), available.left()));
    return outer.marginsRemoved(frame);
}

HelpWindow *HelpViewer::present(const HelpCatalog &catalog)
{
    if (!window_) {
        window_ = new HelpWindow;
        if (openUrl_)
            window_->openUrl = openUrl_;
        QScreen *screen = QApplication::activeWindow() ? QApplication::activeWindow()->screen()
                                                       : QGuiApplication::primaryScreen();
        if (screen) {
            // The frame is not known before the window is first shown: room
            // for a title bar and borders of the usual size.
            const int titleBar = window_->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
            window_->setGeometry(
                placeOnScreen(window_->size(), screen->availableGeometry(), QMargins(6, titleBar, 6, 6)));

        }
    }
    const bool onTop = anotherWindowStaysOnTop(window_);
    if (onTop != window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window_->setCatalog(catalog);
    // A modal window (a message box, a dialog) would block the help window:
    // while one is open the help window belongs to it, and it becomes a
    // window of its own again when that one goes away.
    QWidget *modal = QApplication::activeModalWidget();
    setOwner(modal != window_ ? modal : nullptr);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_;
}

void HelpViewer::setOwner(QWidget *owner)
{
    if (!window_ || window_->parentWidget() == owner)
        return;
    if (QWidget *old = window_->parentWidget())
        old->removeEventFilter(this);
    const bool visible = window_->isVisible();
    const QRect geometry = window_->geometry();
    window_->setParent(owner, Qt::Window);
    window_->setGeometry(geometry);
    if (owner)
        owner->installEventFilter(this);
    if (visible)
        window_->show();
}

bool HelpViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (window_ && watched == window_->parentWidget() && event->type() == QEvent::Hide)
        setOwner(nullptr);
    return QObject::eventFilter(watched, event);
}
