// A ribbon: a caption bar, an application button with its menu, and tab
// pages of groups of tool buttons (optionally with drop-down menus), each
// group titled below and optionally carrying an option button.
#pragma once

#include <QFrame>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
class ApplicationMenu;

class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(const QString &caption, bool withOptionButton, QWidget *parent = nullptr);

    QString caption() const { return caption_; }
    // A tool button for the action; with a drop-down menu the button's arrow
    // opens it. Large buttons show their text under the icon and take a
    // column of their own; small ones stack three to a column.
    QToolButton *addButton(QAction *action, QMenu *dropDown = nullptr, bool large = true);
    void addWidget(QWidget *widget);
    QToolButton *optionButton() const { return option_; }
    // A group is never squeezed: a page wider than the window is cut at
    // its right edge instead.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QString caption_;
    QHBoxLayout *items_;
    class QVBoxLayout *column_ = nullptr;
    int inColumn_ = 0;
    QToolButton *option_ = nullptr;
};

class RibbonPage : public QWidget {
    Q_OBJECT
public:
    explicit RibbonPage(QWidget *parent = nullptr);
    RibbonGroup *addGroup(const QString &caption, bool withOptionButton = false);

private:
    QHBoxLayout *layout_;
};

class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    RibbonPage *addPage(const QString &objectName, const QString &caption);
    void setActivePage(RibbonPage *page);
    RibbonPage *activePage() const;
    QTabWidget *tabs() const { return tabs_; }

    // The caption bar above the pages.
    void setCaption(const QString &caption);
    QString caption() const;

    QToolButton *applicationButton() const { return appButton_; }
    ApplicationMenu *applicationMenu() const { return appMenu_; }
    void setApplicationMenu(ApplicationMenu *menu);

signals:
    // Before the application menu opens.
    void applicationButtonClicked();

private:
    QLabel *caption_;
    QToolButton *appButton_;
    QTabWidget *tabs_;
    ApplicationMenu *appMenu_ = nullptr;
};
