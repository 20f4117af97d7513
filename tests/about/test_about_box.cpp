// The about box on the offscreen platform: the "Show Splash" round trip, the
// version, the links, the readme, the help button, modal and not modal.
#include "HelpViewer.hpp"
#include "IconResources.hpp"
#include "Splash.hpp"

#include "kaveltor/platform/SettingsStore.hpp"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {

// Each test gets a fresh in-memory store, an empty temporary program folder and a list that
// collects every URL handed to openUrl.
struct Fixture {
    QTemporaryDir temp;
    MemorySettingsStore store;
    QList<QUrl> opened;

    // help defaults to none, which the help test relies on to find the Help button disabled.
    SplashDeps deps(HelpSeam *help = nullptr)
    {
        SplashDeps d;
        d.store = &store;
        d.help = help;
        d.appDir = temp.path() + QLatin1Char('/');
        d.openUrl = [this](const QUrl &url) { opened.append(url); };
        return d;
    }
    void setLinks(const QString &target)
    {
        // All three link settings point at the same target, so the link test expects either three
        // identical openings or none at all.
        for (const char *name : {"Kaveltor Home Page", "Velmora Haven Home Page", "Send Email Query"})
            store.writeString(QLatin1String(name), target);
    }
};

template <typename T>
T *child(QWidget *box, const char *name)
{
    // If a widget is missing, the whole run aborts with the widget's name rather than
    // dereferencing null.
    T *w = box->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// Waits until a closed box has deleted itself.
bool gone(const QPointer<TSplashForm> &box)
{
    // Delivers pending deleteLater calls at once; without this the QPointer would stay set until
    // an event loop ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return box.isNull();
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The picture draws the om sign of the shipped Devanagari font.
        QFontDatabase::addApplicationFont(QStringLiteral(KV_FONT_DIR "/VedikaOne.ttf"));
    }

    void showSplashRoundTripsThroughTheCheckBox()
    {
        Fixture f;
        QPointer<TSplashForm> box = TSplashForm::showSplash(f.deps());
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        // SplashForm must point at the box that was just shown.
        QCOMPARE(SplashForm.data(), box.data());
        // Missing: true, written at once.
        QVERIFY(child<QCheckBox>(box, "chkShowBox")->isChecked());
        // The checkbox starts ticked because the setting was missing, and showing the box has
        // already stored 1.
        QCOMPARE(f.store.readValue(QStringLiteral("Show Splash")).toInt(), 1);
        // Unticking and then pressing Continue must close the box and store 0; the value is
        // checked only after the box is gone.
        QTest::mouseClick(child<QCheckBox>(box, "chkShowBox"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(box, "btContinue"), Qt::LeftButton);
        QVERIFY(gone(box));
        QVERIFY(SplashForm.isNull());
        QCOMPARE(f.store.readValue(QStringLiteral("Show Splash")).toInt(), 0);

        // The next box shows the stored value; Esc closes it and stores too.
        box = TSplashForm::showSplash(f.deps());
        // This box starts unticked from the 0 stored above; ticking it and closing with Esc must
        // store 1 again.
        QVERIFY(!child<QCheckBox>(box, "chkShowBox")->isChecked());
        QTest::mouseClick(child<QCheckBox>(box, "chkShowBox"), Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(gone(box));
        QCOMPARE(f.store.readValue(QStringLiteral("Show Splash")).toInt(), 1);
    }

    void theAboutCommandShowsTheBoxModally()
    {
        Fixture f;
        f.store.writeBool(QStringLiteral("Show Splash"), false);
        bool sawModal = false, sawUnchecked = false;
        // AboutClick returns only after the box closes, so the checks and the Continue click are
        // queued to run inside its event loop.
        QTimer::singleShot(0, [&] {
            TSplashForm *box = SplashForm.data();
            QVERIFY(box);
            // Results go into flags because a failing QVERIFY inside the lambda only returns from
            // the lambda, so it would not fail the test and the box would stay open.
            sawModal = box->isModal() && QApplication::activeModalWidget() == box;
            sawUnchecked = !child<QCheckBox>(box, "chkShowBox")->isChecked();
            QTest::mouseClick(child<QPushButton>(box, "btContinue"), Qt::LeftButton);
        });
        TSplashForm::AboutClick(f.deps());
        QVERIFY(sawModal);
        QVERIFY(sawUnchecked); // switched off for the start, still shown by About
        QVERIFY(gone(SplashForm));
        // Continue stores the checkbox as it stood, which is 0, even though About showed the box.
        QCOMPARE(f.store.readValue(QStringLiteral("Show Splash")).toInt(), 0);
    }

    void showsTheVersionOfTheBuild()
    {
        Fixture f;
        QPointer<TSplashForm> box = TSplashForm::showSplash(f.deps());
        // An empty build version would let the comparison below pass with "Version " alone, so it
        // is ruled out first.
        QVERIFY(!QStringLiteral(KV_EXPECTED_VERSION).isEmpty());
        QCOMPARE(child<QLabel>(box, "lblBuild")->text(), QStringLiteral("Version " KV_EXPECTED_VERSION));
        box->close();
    }

    void showsTheProgramsIcon()
    {
        Fixture f;
        QPointer<TSplashForm> box = TSplashForm::showSplash(f.deps());
        const QLabel *icon = child<QLabel>(box, "lblIcon");
        QVERIFY(icon->isVisible());
        // Both images are converted to one pixel format, so the comparison checks pixels and not
        // how each image was loaded.
        const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!shown.isNull());
        // The shown icon must equal the 64-pixel resource exactly, in size as well as in pixels.
        QCOMPARE(shown, QImage(appIconResource(64)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // The icon must lie entirely inside the box and not be clipped by its edge.
        QVERIFY(box->rect().contains(icon->geometry()));
        box->close();
    }

    void linksOpenOnlyWebAndMailAddresses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.org/kaveltor/" << true;
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("mailto") << "mailto:support@example.org" << true;
        // The refused rows cover other schemes, bare paths with no scheme, and the empty string.
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "readme.txt" << false;
        QTest::newRow("relative up") << "../bin/Kaveltor" << false;
        QTest::newRow("absolute path") << "/usr/bin/xterm" << false;
        QTest::newRow("ftp") << "ftp://example.org/" << false;
        QTest::newRow("empty") << "" << false;
    }

    void linksOpenOnlyWebAndMailAddresses()
    {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        Fixture f;
        f.setLinks(target);
        QPointer<TSplashForm> box = TSplashForm::showSplash(f.deps());
        // Each of the three labels is clicked once, so an allowed target is opened three times and
        // a refused one never.
        for (const char *label : {"Label5", "Label15", "Label14"})
            QTest::mouseClick(child<QLabel>(box, label), Qt::LeftButton);
        QCOMPARE(f.opened.size(), opens ? 3 : 0);
        if (opens)
            QCOMPARE(f.opened.first(), QUrl(target));
        // A link leaves the box open.
        QVERIFY(box && box->isVisible());
        box->close();
    }

    void readmeOpensTheProgramFoldersReadmeAndCloses()
    {
        Fixture f;
        QPointer<TSplashForm> box = TSplashForm::showSplash(f.deps());
        QTest::mouseClick(child<QPushButton>(box, "btReadme"), Qt::LeftButton);
        QVERIFY(gone(box));
        QVERIFY(f.opened.isEmpty()); // there is none

        // An empty readme.txt in the program folder is enough for the button to open it.
        QFile readme(f.temp.filePath(QStringLiteral("readme.txt")));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        readme.close();
        box = TSplashForm::showSplash(f.deps());
        QTest::mouseClick(child<QPushButton>(box, "btReadme"), Qt::LeftButton);
        QVERIFY(gone(box));
        // The readme opens exactly once, as a file URL to its path in the program folder.
        QCOMPARE(f.opened, QList<QUrl>{QUrl::fromLocalFile(readme.fileName())});
    }

    void helpOpensTheContentsAndCloses()
    {
        Fixture f;
        QPointer<TSplashForm> box = TSplashForm::showSplash(f.deps());
        QVERIFY(!child<QPushButton>(box, "btHelp")->isEnabled()); // no help service
        box->close();

        // A help viewer over the built help folder; passing it in enables the Help button.
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        box = TSplashForm::showSplash(f.deps(&help));
        QTest::mouseClick(child<QPushButton>(box, "btHelp"), Qt::LeftButton);
        QVERIFY(gone(box));
        // Help closes the box and leaves the help window showing the contents page.
        QVERIFY(help.window() && help.window()->isVisible());
        auto *topic = help.window()->findChild<QTextBrowser *>(QStringLiteral("TopicView"));
        QCOMPARE(topic->source().fileName(), QStringLiteral("index.html"));
    }

    // With KV_SHOT_DIR set, pictures of the box and of the help window.
    void pictures()
    {
        const QString dir = qEnvironmentVariable("KV_SHOT_DIR");
        // Without the variable the test is skipped rather than failed.
        if (dir.isEmpty())
            QSKIP("KV_SHOT_DIR not set");
        Fixture f;
        // Links are set so that the link labels in the picture show captions.
        f.store.writeString(QStringLiteral("Kaveltor Home Page"), QStringLiteral("https://example.org/kaveltor/"));
        f.store.writeString(QStringLiteral("Velmora Haven Home Page"), QStringLiteral("https://example.org/"));
        f.store.writeString(QStringLiteral("Send Email Query"), QStringLiteral("mailto:support@example.org"));
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        QPointer<TSplashForm> box = TSplashForm::showSplash(f.deps(&help));
        QVERIFY(box->grab().save(dir + QStringLiteral("/about-box.png")));
        box->close();
        const struct {
            int context;
            const char *file;
        } shots[] = {{111, "help-document.png"}, {304, "help-ligatures.png"}, {136, "help-options.png"}};
        for (const auto &s : shots) {
            help.showHelpContext(s.context);
            // Waits 50 ms so the help window can load and lay out the topic before it is grabbed.
            QTest::qWait(50);
            QVERIFY(help.window()->grab().save(dir + QLatin1Char('/') + QLatin1String(s.file)));
        }
        help.showHelpKeyword(QStringLiteral("anusvara"));
        QTest::qWait(50);
        QVERIFY(help.window()->grab().save(dir + QStringLiteral("/help-index.png")));
        for (const char *topic : {"conversion-options.html", "itrans-letters.html", "itrans.html"}) {
            help.showHelpTopic(QLatin1String(topic));
            QTest::qWait(50);
            // chopped(5) drops ".html", so "itrans.html" is saved as help-itrans.png.
            QVERIFY(help.window()->grab().save(dir + QStringLiteral("/help-") + QLatin1String(topic).chopped(5) +
                                               QStringLiteral(".png")));
        }
    }
};

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
