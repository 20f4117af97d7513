// The help window: contents tree and keyword index beside the topic.
#pragma once

#include "HelpCatalog.hpp"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    void setCatalog(const kv::help::HelpCatalog &catalog);
    void showTarget(const kv::help::HelpTarget &target);
    // The index, with its filter set to the keyword.
    void showIndex(const QString &keyword);
    void showContents();

    QString currentPage() const;
    // Raw pointers to the window's own widgets, null until they are created.
    QTreeWidget *contentsTree() const { return tree_; }
    QTextBrowser *topicView() const { return browser_; }

    // Empty until assigned; calling an empty std::function throws std::bad_function_call.
    std::function<void(const QUrl &)> openUrl;

private:
    void linkClicked(const QUrl &url);
    void filterIndex(const QString &text);
    void selectContentsFor(const kv::help::HelpTarget &target);

    // Empty until a catalog is stored; held by value, so the window keeps its own copy rather than
    // referring to the caller's.
    std::optional<kv::help::HelpCatalog> catalog_;
    QTabWidget *tabs_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    QLineEdit *filter_ = nullptr;
    QListWidget *index_ = nullptr;
    QTextBrowser *browser_ = nullptr;
    QList<QTreeWidgetItem *> items_; // in contents order
    bool syncing_ = false;
};
