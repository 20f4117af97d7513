/*
 * Builds and runs the about window, which also serves as the start-up splash. The constructor
 * places fixed-position labels, link labels and buttons over a picture that paintEvent draws.
 * FormCreate then fills the checkbox, the version and the link targets from the settings store.
 * showSplash shows the window without blocking and AboutClick runs it modally, and both record it
 * in the global SplashForm. Showing it plays a sound when multimedia support is built in and an
 * audio output exists. Every way of closing passes through FormClose, which writes the checkbox
 * state back to the store once.
 */
#include "Splash.hpp"

#include "AboutLogic.hpp"
#include "HelpSeam.hpp"
#include "IconResources.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/Shell.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#ifdef KV_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

using kv::about::AboutLinks;
using kv::about::linkCaption;
using kv::about::programVersion;
using kv::about::readAboutLinks;
using kv::about::readShowSplash;
using kv::about::readmePath;
using kv::about::versionCaption;
using kv::about::writeShowSplash;

// Points at the latest splash or about window; as a QPointer it becomes null once that window has
// been deleted on close.
QPointer<TSplashForm> SplashForm;

namespace {

constexpr int Width = 400;
constexpr int Height = 341;
constexpr int BandHeight = 118; // the dark band at the top of the picture

// A label that works as a link: hand cursor, bold and underlined.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString &name, QWidget *parent) : QLabel(parent)
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setBold(true);
        f.setUnderline(true);
        setFont(f);
        setStyleSheet(QStringLiteral("color: #1d3f8f;"));
    }
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The click fires only when the left button is released inside the label, so pressing and
        // dragging off it cancels; an unset clicked does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            clicked();
    }
};

// "BETA", written upwards along the left edge.
class RotatedLabel : public QLabel {
public:
    RotatedLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Moving the origin to the bottom-left corner and turning by 270 degrees makes the text
        // run upward, so the drawing rectangle swaps width and height, 341 by 24 for the BETA
        // label.
        p.translate(0, height());
        p.rotate(270);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(15);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        p.setFont(f);
        p.setPen(QColor(0xFF, 0xF1, 0xD6));
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

QLabel *textLabel(const QString &text, const QRect &at, QWidget *parent, int pixelSize, bool bold,
                  const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setGeometry(at);
    return label;
}

// Centres the window's frame in the primary screen's available area; without a primary screen the
// window stays where it is.
void centreOnScreen(QWidget *w)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = w->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        w->move(r.topLeft());
    }
}

} // namespace

TSplashForm::TSplashForm(const SplashDeps &deps, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), deps_(deps)
{
    Q_ASSERT(deps_.store);
    // A caller may supply openUrl to catch the opening of links and the readme; otherwise the
    // desktop's handler is used.
    if (!deps_.openUrl)
        deps_.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("About"));
    // Each window deletes itself when closed, so neither showSplash nor AboutClick frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Width, Height);

    const QColor light(0xFF, 0xF6, 0xE6), dark(0x3A, 0x22, 0x14);
    auto *beta = new RotatedLabel(QStringLiteral("BETA"), this);
    beta->setObjectName(QStringLiteral("lblBeta"));
    beta->setGeometry(0, 0, 24, Height);

    textLabel(QStringLiteral("Kaveltor Nova"), QRect(40, 14, 300, 36), this, 28, true, light);
    textLabel(QStringLiteral("ITRANS to Devanagari and transliteration\nfor Sanskrit, Hindi and Marathi"),
              QRect(40, 50, 300, 34), this, 12, false, light)
        ->setWordWrap(true);
    lblBuild = textLabel(QString(), QRect(40, 88, 300, 20), this, 13, true, light);
    lblBuild->setObjectName(QStringLiteral("lblBuild"));
    // The program's icon at the right of the band.
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("lblIcon"));
    icon->setPixmap(QPixmap(appIconResource(64)));
    // Right edge with a 22-pixel margin, centred in the band: x = 400 - 64 - 22 = 314, y = (118 -
    // 64) / 2 = 27.
    icon->setGeometry(Width - 64 - 22, (BandHeight - 64) / 2, 64, 64);

    textLabel(QStringLiteral("Velmora Haven"), QRect(40, 128, 320, 20), this, 14, true, dark);
    textLabel(QStringLiteral("Tools for texts in Indian scripts"), QRect(40, 148, 320, 18), this, 12, false, dark);
    // Makes a link label whose click calls the given member function on this form.
    auto link = [this](const char *name, const QRect &at, void (TSplashForm::*handler)()) {
        auto *label = new LinkLabel(QLatin1String(name), this);
        label->setGeometry(at);
        label->clicked = [this, handler] { (this->*handler)(); };
        return label;
    };
    QLabel *maker = link("Label15", QRect(40, 172, 330, 18), &TSplashForm::Label15Click);
    QLabel *home = link("Label5", QRect(40, 192, 330, 18), &TSplashForm::Label5Click);
    textLabel(QStringLiteral("For technical assistance / queries"), QRect(40, 218, 330, 18), this, 12, false, dark);
    QLabel *mail = link("Label14", QRect(40, 236, 330, 18), &TSplashForm::Label14Click);

    chkShowBox = new QCheckBox(QStringLiteral("Show this window on next startup"), this);
    chkShowBox->setObjectName(QStringLiteral("chkShowBox"));
    chkShowBox->setGeometry(40, 264, 330, 22);

    btReadme = new QPushButton(QStringLiteral("&Readme.txt"), this);
    btReadme->setObjectName(QStringLiteral("btReadme"));
    btReadme->setGeometry(40, 300, 100, 27);
    btHelp = new QPushButton(QStringLiteral("&Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    btHelp->setGeometry(150, 300, 80, 27);
    btHelp->setEnabled(deps_.help != nullptr);
    btContinue = new QPushButton(QStringLiteral("OK"), this);
    btContinue->setObjectName(QStringLiteral("btContinue"));
    btContinue->setGeometry(296, 300, 80, 27);
    btContinue->setDefault(true);
    connect(btReadme, &QPushButton::clicked, this, &TSplashForm::btReadmeClick);
    connect(btHelp, &QPushButton::clicked, this, &TSplashForm::btHelpClick);
    connect(btContinue, &QPushButton::clicked, this, &TSplashForm::btContinueClick);

    // The link targets are read from the store here, so the link captions can only be set after
    // this call.
    FormCreate();
    maker->setText(linkCaption(makerLink_));
    home->setText(linkCaption(homeLink_));
    mail->setText(linkCaption(emailLink_));
}

TSplashForm::~TSplashForm() = default;

void TSplashForm::FormCreate()
{
    chkShowBox->setChecked(readShowSplash(*deps_.store));
    lblBuild->setText(versionCaption(programVersion()));
    const AboutLinks links = readAboutLinks(*deps_.store);
    homeLink_ = links.home;
    makerLink_ = links.maker;
    emailLink_ = links.email;
}

TSplashForm *TSplashForm::showSplash(const SplashDeps &deps, QWidget *parent)
{
    auto *form = new TSplashForm(deps, parent);
    SplashForm = form;
    centreOnScreen(form);
    form->show();
    // repaint paints synchronously, so the splash appears even before the event loop runs.
    form->repaint();
    return form;
}

void TSplashForm::AboutClick(const SplashDeps &deps, QWidget *parent)
{
    auto *form = new TSplashForm(deps, parent);
    SplashForm = form;
    centreOnScreen(form);
    // exec blocks until the dialog closes, and by then WA_DeleteOnClose has scheduled its
    // deletion.
    form->exec();
}

void TSplashForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, after the base class has handled the event.
    FormShow();
}

void TSplashForm::FormShow()
{
#ifdef KV_HAVE_MULTIMEDIA
    // Without an audio device (a server, a build machine) there is no sound.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // The sound plays to its end even when the window closes before.
    auto *sound = new QSoundEffect(qApp);
    // The effect is parented to the application, not the window, and deletes itself once playback
    // stops or loading fails.
    connect(sound, &QSoundEffect::playingChanged, sound, [sound] {
        if (!sound->isPlaying())
            sound->deleteLater();
    });
    connect(sound, &QSoundEffect::statusChanged, sound, [sound] {
        if (sound->status() == QSoundEffect::Error)
            sound->deleteLater();
    });
    sound->setSource(QUrl(QStringLiteral("qrc:/kaveltor/om.wav")));
    sound->play();
    // Set once play has been requested; it does not wait for the sound to actually start.
    soundStarted_ = true;
#endif
}

void TSplashForm::btContinueClick() { close(); }

void TSplashForm::btHelpClick()
{
    if (deps_.help)
        deps_.help->showHelpContents();
    close();
}

void TSplashForm::btReadmeClick()
{
    const QString readme = readmePath(deps_.appDir);
    // With no readme file in the program folder nothing opens, but the window still closes.
    if (!readme.isEmpty())
        deps_.openUrl(QUrl::fromLocalFile(readme));
    close();
}

void TSplashForm::Label15Click() { openLink(makerLink_); }
void TSplashForm::Label5Click() { openLink(homeLink_); }
void TSplashForm::Label14Click() { openLink(emailLink_); }

void TSplashForm::openLink(const QString &target)
{
    // Only targets that isAllowedLink accepts reach openUrl, with surrounding spaces trimmed;
    // other clicks do nothing.
    if (isAllowedLink(target))
        deps_.openUrl(QUrl(target.trimmed()));
}

void TSplashForm::closeEvent(QCloseEvent *event)
{
    // Both closeEvent and done call FormClose, since a dialog can end through either path.
    FormClose();
    QDialog::closeEvent(event);
}

void TSplashForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TSplashForm::FormClose()
{
    // The flag keeps the checkbox from being written twice when both paths run for one closing.
    if (closed_)
        return;
    closed_ = true;
    writeShowSplash(*deps_.store, chkShowBox->isChecked());
}

void TSplashForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture: a warm band with the title over a light page.
    p.fillRect(rect(), QColor(0xFD, 0xF6, 0xE7));
    // The band's gradient runs diagonally from the top-left corner to the band's bottom-right
    // corner.
    QLinearGradient band(0, 0, Width, BandHeight);
    band.setColorAt(0, QColor(0x6E, 0x16, 0x0B));
    band.setColorAt(1, QColor(0xC8, 0x6A, 0x1E));
    p.fillRect(QRect(0, 0, Width, BandHeight), band);
    p.fillRect(QRect(0, BandHeight, Width, 3), QColor(0xE8, 0xB0, 0x4A));
    QLinearGradient page(0, BandHeight, 0, Height);
    page.setColorAt(0, QColor(0xFF, 0xFA, 0xEE));
    page.setColorAt(1, QColor(0xF6, 0xE6, 0xC8));
    // The page starts below the band and its 3-pixel rule, at y = 121, and fills the remaining 220
    // pixels.
    p.fillRect(QRect(0, BandHeight + 3, Width, Height - BandHeight - 3), page);
    // The dark strip under the rotated BETA label, the same 24 pixels wide.
    p.fillRect(QRect(0, 0, 24, Height), QColor(0x55, 0x10, 0x08));
    // The om sign of the Devanagari display font, large and faint.
    if (QFontDatabase::families().contains(QStringLiteral("Vedika One"))) {
        QFont om(QStringLiteral("Vedika One"));
        om.setPixelSize(120);
        p.setFont(om);
        p.setPen(QColor(0xFF, 0xD9, 0x8A, 90));
        p.drawText(QRect(Width - 150, -12, 150, BandHeight + 30), Qt::AlignCenter, QStringLiteral("`"));
    }
    p.setPen(QColor(0xB0, 0x86, 0x4A));
    p.setBrush(Qt::NoBrush);
    // Shrinking the rectangle by one pixel keeps the right and bottom border lines inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
