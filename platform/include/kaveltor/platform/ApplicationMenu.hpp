// The ribbon's application menu: a column of entries (some with a submenu),
// a "Recent Documents" panel of twelve entries, and a row of buttons.
#pragma once

#include <QList>
#include <QMenu>

class QAction;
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

private:
    QList<QAction *> entries_;
    QList<QToolButton *> entryButtons_;
    QList<QAction *> recent_;
    QVBoxLayout *left_;
    QHBoxLayout *buttons_;
};
