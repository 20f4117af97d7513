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
    // A group is never squeezed: when its page is too narrow the group
    // folds into one drop-down button instead.
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The folded form: a button whose menu holds the group's commands (with
    // their drop-down menus as submenus). Groups holding other widgets
    // (boxes, option groups) never fold.
    bool canFold() const { return widgets_ == 0; }
    QToolButton *foldedButton();

private:
    QString caption_;
    QList<QPair<QAction *, QMenu *>> commands_;
    int widgets_ = 0;
    QToolButton *folded_ = nullptr;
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
    QList<RibbonGroup *> groups() const { return groups_; }

    // Folds groups from the right until the page fits its width.
    void fitGroups();
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QHBoxLayout *layout_;
    QList<RibbonGroup *> groups_;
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
