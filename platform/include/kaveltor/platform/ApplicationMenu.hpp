// The ribbon's application menu: a column of entries (some with a submenu),
// a "Recent Documents" panel of twelve entries, and a row of buttons.
#pragma once

#include <QList>
#include <QMenu>

class QAction;
class QFontMetrics;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

class ApplicationMenu : public QMenu {
    Q_OBJECT
public:
    static constexpr int RecentCount = 12;

    explicit ApplicationMenu(QWidget *parent = nullptr);

    // An entry of the left column; with a submenu it opens that instead.
    QToolButton *addEntry(QAction *action, QMenu *submenu = nullptr);
    // A button of the bottom row ("Options", "Exit").
    QPushButton *addButton(QAction *action);

    int entryCount() const { return entries_.size(); }
    QAction *entryAt(int index) const { return entries_.value(index); }
    QToolButton *entryButton(int index) const { return entryButtons_.value(index); }

    // The recent-document entries: their text is the title; hidden and
    // disabled entries are not shown.
    QAction *recentEntry(int index) const { return recent_.value(index); }
    // The text a recent entry's button draws at its present width: the
    // title with its middle left out where it is too long.
    QString recentShownText(int index) const;
    static QString elidedTitle(const QString &title, const QFontMetrics &metrics, int width);

private:
    QList<QAction *> entries_;
    QList<QToolButton *> entryButtons_;
    QList<QAction *> recent_;
    QList<QToolButton *> recentButtons_;
    QVBoxLayout *left_;
    QHBoxLayout *buttons_;
};
