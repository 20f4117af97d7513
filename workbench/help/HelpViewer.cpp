#include "HelpViewer.hpp"

#include "HelpCatalog.hpp"
#include "HelpWindow.hpp"

#include <QApplication>
#include <QEvent>
#include <QTimer>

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

HelpWindow *HelpViewer::present(const HelpCatalog &catalog)
{
    if (!window_) {
        window_ = new HelpWindow;
        if (openUrl_)
            window_->openUrl = openUrl_;
    }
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
