// The about box: the program's version, the readme, the help, three links
// and the "Show this window on next startup" check. The same window is the
// splash window at start (not modal) and the about box of the Help command
// (modal).
#pragma once

#include "ToolWindows.hpp"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>

class HelpSeam;
class QCheckBox;
class QLabel;
class QPushButton;
class QSoundEffect;
class SettingsStore;

struct SplashDeps {
    SettingsStore *store = nullptr; // required: "Show Splash" and the links
    HelpSeam *help = nullptr;       // none: the Help button is disabled
    QString appDir;                 // the program's folder, trailing slash
    std::function<void(const QUrl &)> openUrl; // default: the desktop's handler
};

class TSplashForm : public QDialog {
    Q_OBJECT
public:
    TSplashForm(const SplashDeps &deps, QWidget *parent = nullptr);
    ~TSplashForm() override;

    // The splash at start: shown without waiting, on top, painted at once.
    static TSplashForm *showSplash(const SplashDeps &deps, QWidget *parent = nullptr);
    // The Help menu's About: shown modally; returns when it has closed.
    static void AboutClick(const SplashDeps &deps, QWidget *parent = nullptr);

    void btContinueClick();
    void btHelpClick();
    void btReadmeClick();
    void Label15Click(); // the maker's web page
    void Label5Click();  // the product's web page
    void Label14Click(); // the mail link

    // Whether showing the window started its sound (false without an audio
    // device or without sound support in this build).
    bool soundStarted() const { return soundStarted_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override; // Esc, and every other way of closing
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void openLink(const QString &target);

    SplashDeps deps_;
    QLabel *lblBuild = nullptr;
    QPushButton *btReadme = nullptr;
    QPushButton *btHelp = nullptr;
    QPushButton *btContinue = nullptr;
    QCheckBox *chkShowBox = nullptr;
    QString homeLink_, makerLink_, emailLink_;
    QSoundEffect *sound_ = nullptr;
    bool soundStarted_ = false;
    bool closed_ = false;
};
