/*
 * Builds the help window: a bar of Back, Forward and Contents buttons, a tab widget holding a
 * contents tree and a filterable keyword index, and a text browser for the topic. setCatalog fills
 * the tree and the list, storing each item's target as "page" or "page#anchor" text under
 * TargetRole. Opening an item resolves that text through the catalog and passes the result to
 * showTarget, which loads the page's local file and then selects the matching contents entry. The
 * syncing_ flag is set while the tree is changed from code, so that those changes do not open
 * topics of their own. Clicked links are resolved against the shown page: local files must lie in
 * the help folder, and other addresses go to openUrl when isAllowedLink accepts them.
 */
#include "HelpWindow.hpp"

#include "kaveltor/platform/Shell.hpp"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using kv::help::ContentsEntry;
using kv::help::HelpCatalog;
using kv::help::HelpTarget;
using kv::help::IndexEntry;

namespace {

// Tree items keep their target text in column 0 under this role, and list items under the same
// role.
constexpr int TargetRole = Qt::UserRole;

// Example: page "a.html" with anchor "x" gives "a.html#x", and an empty anchor gives "a.html". The
// catalog's resolve reads this form back, and selectContentsFor compares against it.
QString targetText(const HelpTarget &t) { return t.anchor.isEmpty() ? t.page : t.page + QLatin1Char('#') + t.anchor; }

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Kaveltor Help"));
    // Closing the help window never makes the application quit, even when it is the last visible
    // window.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(980, 660);
    // The default for web and mail links; HelpViewer replaces it when it was given its own.
    openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    auto tool = [this, bar](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    QToolButton *back = tool("btBack", QStringLiteral("Back"), QStyle::SP_ArrowBack);
    QToolButton *forward = tool("btForward", QStringLiteral("Forward"), QStyle::SP_ArrowForward);
    QToolButton *home = tool("btHome", QStringLiteral("Contents"), QStyle::SP_DirHomeIcon);
    bar->addStretch(1);
    column->addLayout(bar);

    auto *split = new QSplitter(Qt::Horizontal, this);
    tabs_ = new QTabWidget(split);
    tabs_->setObjectName(QStringLiteral("HelpTabs"));
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("ContentsTree"));
    tree_->setHeaderHidden(true);
    tabs_->addTab(tree_, QStringLiteral("Contents"));
    auto *indexPage = new QWidget;
    auto *indexColumn = new QVBoxLayout(indexPage);
    indexColumn->setContentsMargins(2, 4, 2, 2);
    indexColumn->addWidget(new QLabel(QStringLiteral("Type in the keyword to find:")));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("IndexFilter"));
    indexColumn->addWidget(filter_);
    index_ = new QListWidget;
    index_->setObjectName(QStringLiteral("IndexList"));
    indexColumn->addWidget(index_, 1);
    tabs_->addTab(indexPage, QStringLiteral("Index"));
    browser_ = new QTextBrowser(split);
    browser_->setObjectName(QStringLiteral("TopicView"));
    // The browser does not follow links itself: anchorClicked goes to linkClicked, which decides
    // what opens.
    browser_->setOpenLinks(false);
    split->addWidget(tabs_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 680});
    column->addWidget(split, 1);

    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    // Both buttons stay off until the browser reports history to go back or forward through.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(home, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::linkClicked);
    // Any page change, including Back and Forward, moves the contents selection to the entry for
    // the file name and fragment.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl &source) {
        if (catalog_)
            selectContentsFor({QFileInfo(source.toLocalFile()).fileName(), source.fragment()});
    });
    // An entry shows its topic when it becomes current (mouse or keys) and
    // when it is clicked again.
    auto openEntry = [this](QTreeWidgetItem *item) {
        // Skips items that the code selects itself (syncing_), so that filling or syncing the tree
        // does not load a page.
        if (!item || syncing_ || !catalog_)
            return;
        if (const auto t = catalog_->resolve(item->data(0, TargetRole).toString()))
            showTarget(*t);
    };
    connect(tree_, &QTreeWidget::currentItemChanged, this, openEntry);
    connect(tree_, &QTreeWidget::itemClicked, this, openEntry);
    connect(filter_, &QLineEdit::textEdited, this, &HelpWindow::filterIndex);
    auto openIndexItem = [this](QListWidgetItem *item) {
        if (item && catalog_) {
            if (const auto t = catalog_->resolve(item->data(TargetRole).toString()))
                showTarget(*t);
        }
    };
    connect(index_, &QListWidget::itemActivated, this, openIndexItem);
    connect(index_, &QListWidget::itemClicked, this, openIndexItem);
    // Enter in the filter opens the item that filterIndex made current.
    connect(filter_, &QLineEdit::returnPressed, this, [this, openIndexItem] { openIndexItem(index_->currentItem()); });
}

void HelpWindow::setCatalog(const HelpCatalog &catalog)
{
    catalog_ = catalog;
    browser_->setSearchPaths({catalog.folder()});
    // Clearing and rebuilding the tree emits currentItemChanged, which openEntry must ignore.
    syncing_ = true;
    tree_->clear();
    items_.clear();
    QList<QTreeWidgetItem *> parents;
    for (const ContentsEntry &e : catalog.contents()) {
        // parents is the chain of ancestors. Example with depths 0, 1, 1, 0: the first entry is
        // top level; the second hangs under it; the third pops one and also hangs under the first;
        // the fourth pops to empty and is top level again.
        while (parents.size() > e.depth)
            parents.removeLast();
        auto *item = parents.isEmpty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.title);
        item->setData(0, TargetRole, targetText(e.target));
        items_.append(item);
        parents.append(item);
    }
    // Only the top-level entries are expanded.
    tree_->expandToDepth(0);
    index_->clear();
    // A keyword of several pages names the page beside it.
    QHash<QString, int> uses;
    // Counted case-insensitively, so "Save" and "save" on two pages both show their page titles,
    // e.g. "Save (Files)".
    for (const IndexEntry &e : catalog.index())
        ++uses[e.keyword.toLower()];
    for (const IndexEntry &e : catalog.index()) {
        const bool shared = uses.value(e.keyword.toLower()) > 1;
        auto *item = new QListWidgetItem(shared ? e.keyword + QStringLiteral(" (") + e.pageTitle + QLatin1Char(')')
                                                : e.keyword,
                                         index_);
        item->setData(TargetRole, targetText(e.target));
        item->setToolTip(e.pageTitle);
    }
    syncing_ = false;
}

void HelpWindow::showTarget(const HelpTarget &target)
{
    if (!catalog_)
        return;
    QUrl url = QUrl::fromLocalFile(catalog_->pagePath(target));
    if (!target.anchor.isEmpty())
        url.setFragment(target.anchor);
    // For the page and anchor already shown, it scrolls to the anchor again instead of loading the
    // page anew.
    if (browser_->source() == url)
        browser_->scrollToAnchor(target.anchor);
    else
        browser_->setSource(url);
    // sourceChanged also syncs the tree, but not when the source stays the same, so this call
    // covers that case.
    selectContentsFor(target);
}

void HelpWindow::showContents()
{
    tabs_->setCurrentIndex(0);
    if (catalog_)
        showTarget(catalog_->startPage());
}

void HelpWindow::showIndex(const QString &keyword)
{
    tabs_->setCurrentIndex(1);
    filter_->setText(keyword);
    // textEdited fires only for typing, so the text set here has to be filtered explicitly.
    filterIndex(keyword);
    filter_->setFocus();
}

QString HelpWindow::currentPage() const
{
    const QUrl source = browser_->source();
    if (source.isEmpty())
        return {};
    const QString page = QFileInfo(source.toLocalFile()).fileName();
    return source.hasFragment() ? page + QLatin1Char('#') + source.fragment() : page;
}

void HelpWindow::filterIndex(const QString &text)
{
    // The first keyword that begins with the text becomes current.
    const QString t = text.trimmed();
    for (int i = 0; i < index_->count(); ++i) {
        // Empty text leaves the current row as it was. The match uses the displayed text, so a
        // shared keyword with its " (title)" suffix still matches by its start.
        if (!t.isEmpty() && index_->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
            index_->setCurrentRow(i);
            index_->scrollToItem(index_->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpWindow::selectContentsFor(const HelpTarget &target)
{
    // The contents entry of the page (with the anchor when one matches).
    QTreeWidgetItem *best = nullptr;
    for (QTreeWidgetItem *item : items_) {
        const QString t = item->data(0, TargetRole).toString();
        // An exact match wins at once; otherwise the first entry for the bare page is used.
        // Example: for "a.html#y" with entries "a.html" and "a.html#x", "a.html" is chosen.
        if (t == targetText(target)) {
            best = item;
            break;
        }
        if (!best && t == target.page)
            best = item;
    }
    if (!best)
        return;
    syncing_ = true;
    tree_->setCurrentItem(best);
    syncing_ = false;
}

void HelpWindow::linkClicked(const QUrl &url)
{
    if (!catalog_)
        return;
    // Relative links are taken relative to the page shown.
    const QUrl resolved = browser_->source().resolved(url);
    if (resolved.isLocalFile()) {
        // Only pages of the help folder itself.
        const QFileInfo file(resolved.toLocalFile());
        // The directories are compared as a whole, so pages in subfolders or elsewhere are
        // ignored.
        if (QDir(file.absolutePath()) != QDir(catalog_->folder()))
            return;
        QString reference = file.fileName();
        if (resolved.hasFragment())
            reference += QLatin1Char('#') + resolved.fragment();
        if (const auto t = catalog_->resolve(reference))
            showTarget(*t);
        return;
    }
    // Links that are not local files are checked in their original form and passed on only when a
    // handler is set.
    if (isAllowedLink(url.toString()) && openUrl)
        openUrl(url);
}
