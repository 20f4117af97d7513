// The help viewer: the program's help pages (HTML in the program folder's
// help/ folder) in a window with a contents tree, a keyword index and the
// topic. Every help request of the program comes here: the contents, a help
// context number, a keyword or a topic. Without the help folder every
// request is dropped silently and no window appears.
#pragma once

#include "HelpSeam.hpp"

#include <QObject>
#include <QPointer>
#include <QMargins>
#include <QRect>
#include <QUrl>

#include <functional>
#include <optional>

class HelpWindow;
class QWidget;
namespace kv::help {
class HelpCatalog;
struct HelpTarget;
} // namespace kv::help

class HelpViewer : public QObject, public HelpSeam {
    Q_OBJECT
public:
    explicit HelpViewer(const QString &folder, QObject *parent = nullptr);
    ~HelpViewer() override;

    void showHelpContents() override;
    void showHelpContext(int context) override;
    void showHelpKeyword(const QString &keyword) override;
    // A page of the help folder, "page.html" or "page.html#anchor".
    void showHelpTopic(const QString &topic);
    // Closes the help window.
    void closeAll();
    // The handler for a message box's Help button: the topic opens once the
    // box is back up, so that the help window belongs to the box and takes
    // input while the box waits for its answer.
    std::function<void(int)> messageBoxHelp();

    // The help window, once a request has been served.
    QWidget *window() const;
    QString folder() const { return folder_; }
    // Web and mail links of the pages (default: the desktop's handler).
    void setOpenUrl(std::function<void(const QUrl &)> openUrl) { openUrl_ = std::move(openUrl); }

    // Where a new help window of the size goes: its client area, inside the
    // frame (title bar and borders) of the margins, inside the screen's free
    // area.
    static QRect placeOnScreen(QSize size, const QRect &available, const QMargins &frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The help window at the place that `find` picks, when the help pages
    // and that place exist.
    void showPlace(const std::function<std::optional<kv::help::HelpTarget>(const kv::help::HelpCatalog &)> &find);
    HelpWindow *present(const kv::help::HelpCatalog &catalog);
    void setOwner(QWidget *owner);

    QString folder_;
    QPointer<HelpWindow> window_;
    std::function<void(const QUrl &)> openUrl_;
};
