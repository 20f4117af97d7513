// The options dialog on screen (offscreen platform), opened from the main
// window's Options commands with the real event loop: what it shows, what
// OK, Cancel and the reset write, what the main window takes from it, and
// the association files it leaves.
#include "Main.hpp"
#include "files.hpp"
#include "options.hpp"

#include "kaveltor/platform/ApplicationMenu.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The six setting names in the order OK writes them; tests compare the write log against this
// list.
const QStringList OkValues{QStringLiteral("ITRANS Bottom"), QStringLiteral("Conversion Tiled"),
                           QStringLiteral("Use ld Code"),   QStringLiteral("Use ksh Code"),
                           QStringLiteral("Ribbonbar"),     QStringLiteral("Use Halanta-Ya")};

struct Harness {
    QTemporaryDir temp;
    MemorySettingsStore store;
    ScriptedAsker asker;
    ScriptedFilePicker picker;
    ScriptedStylePicker styles;
    OptionsDeps options;
    QList<int> helpShown;
    std::unique_ptr<TKaveltorForm> form;

    Harness()
    {
        // The data and config homes lie inside the temporary directory and are not created here,
        // so tests can use their absence to show that no association was written.
        options.dataHome = temp.filePath(QStringLiteral("data"));
        options.configHome = temp.filePath(QStringLiteral("config"));
        options.programPath = QStringLiteral("/opt/kaveltor/bin/Kaveltor");
        // Help requests are recorded instead of shown, for the F1 test.
        options.showHelp = [this](int context) { helpShown.append(context); };
    }
    TKaveltorForm &start()
    {
        MainWindowDeps deps;
        deps.store = &store;
        deps.asker = &asker;
        deps.picker = &picker;
        deps.stylePicker = &styles;
        deps.appDir = temp.filePath(QStringLiteral("app/"));
        deps.userFontFolder = temp.filePath(QStringLiteral("fonts"));
        deps.documentsFolder = temp.filePath(QStringLiteral("Documents"));
        deps.openUrl = [](const QUrl &) {};
        // The main window opens the options through this hook, which reads the harness's options
        // when the dialog opens; okRewritesTheAssociationForAMovedProgram relies on this to change
        // programPath between two openings.
        deps.optionsDialog = [this](const OptionsHost &host) { TOptionsForm::run(host, options); };
        form = std::make_unique<TKaveltorForm>(deps);
        form->FormCreate();
        form->showAsStored();
        // Lets queued work from showing the window run before the test acts.
        QCoreApplication::processEvents();
        asker.asked.clear(); // the font check's boxes
        return *form;
    }
    kv::options::FileAssociation association() const
    {
        // Built on the same paths as the dialog and on the real system type lookup, so tests read
        // and set exactly the files the dialog manages.
        return {options.dataHome, options.programPath, kv::options::systemTypeOf, options.configHome};
    }

    // Runs `act` on the dialog the command opens, and returns once the
    // dialog has closed (a dialog `act` leaves open is cancelled).
    bool withDialog(const std::function<void()> &command, const std::function<void(TOptionsForm &)> &act)
    {
        // The modal dialog runs its own event loop inside command(), so a timer is the way to
        // reach it. It fires every 5 ms until an active, visible options dialog appears, then
        // stops so that act runs once.
        bool ran = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<TOptionsForm *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            ran = true;
            // act may close or delete the dialog. The QPointer becomes null if it was deleted, so
            // reject is called only on a dialog that still exists and is open, which is what lets
            // command() return.
            QPointer<TOptionsForm> alive(dialog);
            act(*dialog);
            if (alive && alive->isVisible())
                alive->reject();
        });
        poll.start();
        command();
        poll.stop();
        // ran stays false when no dialog appeared, which tests check with QVERIFY.
        return ran;
    }
    bool withDialog(const std::function<void(TOptionsForm &)> &act)
    {
        // The default command is the Options1 action.
        return withDialog([this] { form->command(QStringLiteral("Options1"))->trigger(); }, act);
    }
};

template <class T>
T *part(TOptionsForm &d, const char *name)
{
    // qFatal stops the whole run on a missing name, so a renamed control fails loudly instead of
    // crashing on a null pointer.
    T *w = d.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s in the options dialog", name);
    return w;
}

// The association has left no file of ours.
void verifyNoAssociation(const Harness &h)
{
    // Three checks: no extensions found, no desktop entry file and no package file.
    QVERIFY(h.association().FindRegEntries().isEmpty());
    QVERIFY(!QFile::exists(h.association().desktopPath()));
    QVERIFY(!QFile::exists(h.association().packagePath()));
}

// Clicks at the centre with real mouse events, so the dialog's handlers run as they would for a
// user.
void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

void typeInto(QLineEdit *edit, const QString &text)
{
    // Focus, select all and Backspace clear the edit, then the text is typed key by key so the
    // edit sees user edits; the shortcut-menu check box reacting to typing depends on this.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

QStringList checkedOptions(TOptionsForm &d)
{
    QStringList out;
    // The fixed order of this list is the order of the result, which the tests compare against.
    for (const char *name : {"chkItransBottom", "chkTiled", "chkldcode", "chkkshcode", "btnhalanta", "btnya",
                             "grpToolbarStyleItem0", "grpToolbarStyleItem1", "chkShortcutMenu"}) {
        if (part<QAbstractButton>(d, name)->isChecked())
            out.append(QLatin1String(name));
    }
    return out;
}

QString checkedItem(TKaveltorForm &f, const char *submenu)
{
    // Returns the object name of the first checked action in the submenu, or an empty string when
    // none is checked.
    for (QAction *a : f.menu(QLatin1String(submenu))->actions()) {
        if (a->isChecked())
            return a->objectName();
    }
    return {};
}

} // namespace

class TestOptionsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The shipped Devanagari font draws the examples of the coding options.
        QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/VedikaOne.ttf"));
    }

    void everyOptionsCommandOpensTheDialog()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // Both options commands must be enabled and must open the dialog; the ribbon group's
        // option button is checked after them.
        for (const char *name : {"Options1", "apOptions"}) {
            QVERIFY2(f.command(QLatin1String(name))->isEnabled(), name);
            QVERIFY2(h.withDialog([&f, name] { f.command(QLatin1String(name))->trigger(); }, [](TOptionsForm &) {}), name);
        }
        RibbonGroup *group = nullptr;
        // Takes the last group captioned "Options"; if none is found, group stays null and the
        // check below fails.
        for (RibbonGroup *g : f.ribbon()->findChildren<RibbonGroup *>()) {
            if (g->caption() == QLatin1String("Options"))
                group = g;
        }
        QVERIFY(group && group->optionButton()->isEnabled());
        QVERIFY(h.withDialog([group] { group->optionButton()->click(); }, [](TOptionsForm &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Options"));
            // The dialog opens at a fixed size.
            QCOMPARE(d.size(), QSize(635, 353));
        }));
    }

    void openingShowsTheStoredValuesAndTheAssociation()
    {
        Harness h;
        h.store.writeInteger(QStringLiteral("ITRANS Bottom"), 1);
        h.store.writeInteger(QStringLiteral("Use ld Code"), 1);
        h.store.writeInteger(QStringLiteral("Use Halanta-Ya"), 1);
        TKaveltorForm &f = h.start();
        // The association is written after the window starts and before the dialog opens, so the
        // dialog reads it on opening; the edit shows the dotted extensions joined by commas
        // without spaces.
        QVERIFY(h.association().setExtensions({QStringLiteral(".itx"), QStringLiteral(".txt")}).ok);
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            QCOMPARE(part<QLineEdit>(d, "edtExtensions")->text(), QStringLiteral(".itx,.txt"));
            // The three stored options are checked, the ribbon choice is checked because the
            // window starts in ribbon mode, and the shortcut-menu box is checked because an
            // association exists.
            QCOMPARE(checkedOptions(d), (QStringList{QStringLiteral("chkItransBottom"), QStringLiteral("chkldcode"),
                                                     QStringLiteral("btnhalanta"), QStringLiteral("grpToolbarStyleItem0"),
                                                     QStringLiteral("chkShortcutMenu")}));
            // The missing values were written as false.
            QCOMPARE(h.store.readValue(QStringLiteral("Conversion Tiled")), QVariant(0));
            QCOMPARE(h.store.readValue(QStringLiteral("Use ksh Code")), QVariant(0));
            click(part<QPushButton>(d, "btnCancel"));
        }));
        // Cancel leaves the window in ribbon mode.
        QVERIFY(f.RibbonMode);
    }

    void okWritesTheSixValuesAndTheMainWindowTakesThem()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        QVERIFY(f.ribbonShown());
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            // Opening already wrote the missing values, so clearing the log here leaves only the
            // writes caused by the clicks and by OK.
            h.store.resetLog();
            for (const char *name : {"chkItransBottom", "chkTiled", "chkldcode", "btnhalanta", "grpToolbarStyleItem1"})
                click(part<QAbstractButton>(d, name));
            // Clicks alone write nothing; values are stored only on OK.
            QCOMPARE(h.store.writeCount(), 0);
            click(part<QPushButton>(d, "btnOK"));
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(h.store.writtenNames(), OkValues);
        // Each click toggles a value: the three boxes go from off to on and ksh stays 0. Ribbonbar
        // is 1 for the classic tool bars chosen by grpToolbarStyleItem1, and Halanta-Ya is 1
        // because btnhalanta was clicked.
        const int expected[6] = {1, 1, 1, 0, 1, 1};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(h.store.readValue(OkValues[i]), QVariant(expected[i]));
        // The main window takes the new coding options at once.
        const kv::conversion::ConversionOptions options = f.conversionOptions();
        QVERIFY(options.UseLdCode && !options.UseKshCode && options.UseHalantaYa);
        // The classic tool bars with their menu, as the Toolbar Style group switches.
        QVERIFY(!f.RibbonMode);
        QVERIFY(f.regularbarsShown());
        QVERIFY(!f.ribbonShown());
        QVERIFY(f.menuBar()->isVisible());
        QCOMPARE(f.toolbarChoice(), 1);
        QVERIFY(!QFileInfo::exists(h.options.dataHome)); // no association asked for

        // The next start comes up with the tool bars.
        f.FormCloseQuery();
        Harness next;
        next.store.writeInteger(names::Ribbonbar, h.store.readInteger(names::Ribbonbar, -1));
        QVERIFY(!next.start().RibbonMode);
    }

    void cancelWritesNothing()
    {
        Harness h;
        // A stored ksh flag of 1 lets the test see that clicking it off and then cancelling keeps
        // it on.
        h.store.writeInteger(QStringLiteral("Use ksh Code"), 1);
        TKaveltorForm &f = h.start();
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            h.store.resetLog();
            for (const char *name : {"chkItransBottom", "chkTiled", "chkldcode", "chkkshcode", "btnhalanta",
                                     "grpToolbarStyleItem1"})
                click(part<QAbstractButton>(d, name));
            typeInto(part<QLineEdit>(d, "edtExtensions"), QStringLiteral("itx"));
            click(part<QPushButton>(d, "btnCancel"));
        }));
        // Neither the clicks, the typed extension nor Cancel write any value or association file.
        QCOMPARE(h.store.writeCount(), 0);
        QVERIFY(f.RibbonMode && f.ribbonShown());
        QVERIFY(!f.UseLdCode && !f.UseHalantaYa);
        QVERIFY(f.UseKshCode);
        QVERIFY(!QFileInfo::exists(h.options.dataHome));
    }

    void resetWithYesWritesColoursAndFontsAtOnceAndCancelKeepsThem()
    {
        Harness h;
        h.store.writeInteger(QStringLiteral("ITRANS Bottom"), 1);
        h.store.writeInteger(QStringLiteral("Use ld Code"), 1);
        // A changed colour that the reset must overwrite.
        h.store.writeInteger(QStringLiteral("Itrans Background Color"), 0x112233);
        TKaveltorForm &f = h.start();
        QVERIFY(h.association().setExtensions({QStringLiteral(".itx")}).ok);
        // The font menus and one font group are changed first, to show that the reset rewrites the
        // styles but leaves the menu check marks where they are.
        f.command(QStringLiteral("i12"))->trigger();
        f.applyFontGroup(kv::main::FontDevanagari, {QStringLiteral("OtherDevFont"), kv::main::FontSpec{QStringLiteral("DejaVu Serif"), 20, 0xFF, true}});
        f.command(QStringLiteral("r16"))->trigger();
        // The scripted asker answers Yes to the one question the reset asks.
        h.asker.answers = {Asker::Yes};
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            h.store.resetLog();
            click(part<QPushButton>(d, "btnDefault"));
            // The reset restores the dialog's defaults: only btnya and the ribbon choice are
            // checked, and the extensions edit is empty.
            QCOMPARE(checkedOptions(d), (QStringList{QStringLiteral("btnya"), QStringLiteral("grpToolbarStyleItem0")}));
            QCOMPARE(part<QLineEdit>(d, "edtExtensions")->text(), QString());
            QCOMPARE(h.asker.asked.size(), 1);
            QCOMPARE(h.asker.asked[0].text, QStringLiteral("Default Values have been reset!\r\rDo you wish to reset "
                                                          "Background Colors\rand Font Size/Color/Style as well?"));
            QCOMPARE(h.asker.asked[0].buttons, int(Asker::Yes | Asker::No));
            // Written at once: four colours and four groups of eight.
            QCOMPARE(h.store.writeCount(), 36);
            click(part<QPushButton>(d, "btnCancel"));
        }));
        // Cancel adds no writes and does not undo these 36.
        QCOMPARE(h.store.writeCount(), 36);
        QCOMPARE(h.store.readInteger(QStringLiteral("Itrans Background Color"), 0), 14349310);
        QCOMPARE(h.store.readInteger(QStringLiteral("Combined Conversion Background Color"), 0), 16244929);
        QCOMPARE(h.store.readString(QStringLiteral("Devanagari MenuItem"), {}), QStringLiteral("s16"));
        QCOMPARE(h.store.readString(QStringLiteral("English Font Name"), {}), QStringLiteral("Times New Roman"));
        QCOMPARE(h.store.readInteger(QStringLiteral("Transliteration Font Size"), 0), 12);
        // The main window's text styles have the default fonts, black, plain.
        const kv::richtext::TextStyle itrans = f.ItransMemoStyle->style(0);
        QCOMPARE(QString::fromStdString(itrans.fontName), QStringLiteral("Arial"));
        QCOMPARE(itrans.size, 10);
        const struct {
            int style;
            const char *font;
            int size;
        } outputs[3] = {{0, "Vedika One", 16}, {1, "URW Palladio IT", 12}, {2, "Times New Roman", 12}};
        for (const auto &o : outputs) {
            const kv::richtext::TextStyle s = f.ComboMemoStyle->style(o.style);
            QCOMPARE(QString::fromStdString(s.fontName), QLatin1String(o.font));
            QCOMPARE(s.size, o.size);
            QCOMPARE(s.color, 0u);
            QVERIFY(!s.bold && !s.italic && !s.underline);
        }
        // The check marks stay where they were.
        QCOMPARE(checkedItem(f, "FontsItrans"), QStringLiteral("i12"));
        QCOMPARE(checkedItem(f, "FontsDev"), QStringLiteral("OtherDevFont"));
        QCOMPARE(checkedItem(f, "FontsEnglish"), QStringLiteral("r16"));
        // Cancel kept the stored choices and the association.
        QCOMPARE(h.store.readValue(QStringLiteral("ITRANS Bottom")), QVariant(1));
        QCOMPARE(h.store.readValue(QStringLiteral("Use ld Code")), QVariant(1));
        QVERIFY(f.UseLdCode);
        // Cancel did not apply the emptied edit, so the association stays.
        QCOMPARE(h.association().FindRegEntries(), QStringList{QStringLiteral(".itx")});
    }

    void resetWithNoWritesNothingUntilOk()
    {
        Harness h;
        // Ribbonbar 1 starts the window with tool bars, so the ribbon default that the reset
        // brings back can be seen after OK.
        h.store.writeInteger(QStringLiteral("Conversion Tiled"), 1);
        h.store.writeInteger(QStringLiteral("Use Halanta-Ya"), 1);
        h.store.writeInteger(QStringLiteral("Ribbonbar"), 1);
        TKaveltorForm &f = h.start();
        QVERIFY(!f.RibbonMode);
        QVERIFY(h.association().setExtensions({QStringLiteral(".itx")}).ok);
        h.asker.answers = {Asker::No};
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            h.store.resetLog();
            click(part<QPushButton>(d, "btnDefault"));
            // With No, the reset writes nothing; OK then writes the six defaults, all 0.
            QCOMPARE(h.store.writeCount(), 0);
            click(part<QPushButton>(d, "btnOK"));
        }));
        QCOMPARE(h.store.writtenNames(), OkValues);
        for (const QString &name : OkValues)
            QCOMPARE(h.store.readValue(name), QVariant(0));
        // Ribbonbar 0 brings the ribbon back.
        QVERIFY(f.RibbonMode && f.ribbonShown());
        // The emptied edit took the association away.
        verifyNoAssociation(h);
    }

    void typedExtensionsAreAssociatedAndUncheckingTakesThemAway()
    {
        Harness h;
        h.start();
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            QVERIFY(!part<QCheckBox>(d, "chkShortcutMenu")->isChecked());
            // Typing extensions checks the shortcut-menu box by itself.
            typeInto(part<QLineEdit>(d, "edtExtensions"), QStringLiteral("itx, TXT"));
            QVERIFY(part<QCheckBox>(d, "chkShortcutMenu")->isChecked());
            click(part<QPushButton>(d, "btnOK"));
        }));
        // The typed "TXT" is stored in lower case with a dot, both the entry and our package are
        // written, and no question is asked.
        QCOMPARE(h.association().FindRegEntries(), (QStringList{QStringLiteral(".itx"), QStringLiteral(".txt")}));
        QVERIFY(kv::options::readOwnPackage(readAll(h.association().packagePath())).has_value());
        QVERIFY(h.asker.asked.isEmpty());

        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            QCOMPARE(part<QLineEdit>(d, "edtExtensions")->text(), QStringLiteral(".itx,.txt"));
            QVERIFY(part<QCheckBox>(d, "chkShortcutMenu")->isChecked());
            // Unchecking the box empties the edit, and OK with an empty edit removes every file of
            // the association.
            click(part<QCheckBox>(d, "chkShortcutMenu"));
            QCOMPARE(part<QLineEdit>(d, "edtExtensions")->text(), QString());
            click(part<QPushButton>(d, "btnOK"));
        }));
        verifyNoAssociation(h);
    }

    // OK writes the association again even when the list is unchanged, so
    // that the entry runs the program from where it is now.
    void okRewritesTheAssociationForAMovedProgram()
    {
        Harness h;
        h.start();
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            typeInto(part<QLineEdit>(d, "edtExtensions"), QStringLiteral("itx"));
            click(part<QPushButton>(d, "btnOK"));
        }));
        // The newline is included so that the whole Exec line is matched, not only a prefix.
        QVERIFY(readAll(h.association().desktopPath()).contains("Exec=\"/opt/kaveltor/bin/Kaveltor\" %f\n"));
        h.options.programPath = QStringLiteral("/opt/new place/Kaveltor");
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            QCOMPARE(part<QLineEdit>(d, "edtExtensions")->text(), QStringLiteral(".itx"));
            click(part<QPushButton>(d, "btnOK"));
        }));
        const QByteArray entry = readAll(h.association().desktopPath());
        // Both Exec lines carry the new path, and nothing of the old one remains.
        QCOMPARE(entry.count("Exec=\"/opt/new place/Kaveltor\" %f\n"), 2);
        QVERIFY(!entry.contains("/opt/kaveltor/bin"));
        QVERIFY(h.asker.asked.isEmpty());
    }

    void invalidExtensionsAreRefusedAndNothingIsWritten()
    {
        Harness h;
        h.start();
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            h.store.resetLog();
            // The ld click shows that even a valid change is not stored when extensions are
            // refused.
            click(part<QCheckBox>(d, "chkldcode"));
            typeInto(part<QLineEdit>(d, "edtExtensions"), QStringLiteral("itx, a.b, *.rtf"));
            click(part<QPushButton>(d, "btnOK"));
            // One error names the two refused items and not the valid "itx", and the dialog stays
            // open for correction.
            QCOMPARE(h.asker.texts(), QStringList{kv::options::refusedMessage({QStringLiteral("a.b"), QStringLiteral("*.rtf")})});
            QCOMPARE(h.asker.asked[0].kind, Asker::Kind::Error);
            QVERIFY(d.isVisible());
            click(part<QPushButton>(d, "btnCancel"));
        }));
        // Nothing is stored and no data directory is created.
        QCOMPARE(h.store.writeCount(), 0);
        QVERIFY(!QFileInfo::exists(h.options.dataHome));
    }

    void aFailedAssociationKeepsTheSettingsAndTheOtherProgramsFile()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // A desktop entry at our path that has no record of ours belongs to another program, so
        // the association must not overwrite it.
        const QString foreign = h.association().desktopPath();
        const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Kaveltor\nExec=/usr/bin/kaveltor %f\n";
        QVERIFY(writeAll(foreign, entry));
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            click(part<QCheckBox>(d, "chkldcode"));
            typeInto(part<QLineEdit>(d, "edtExtensions"), QStringLiteral("itx"));
            // OK still stores the settings and closes the dialog; only the association fails.
            click(part<QPushButton>(d, "btnOK"));
        }));
        QCOMPARE(h.store.readValue(QStringLiteral("Use ld Code")), QVariant(1));
        QVERIFY(f.UseLdCode);
        // One message names the path that could not be changed, the foreign file stays byte for
        // byte as it was, and no package is written.
        QCOMPARE(h.asker.asked.size(), 1);
        QVERIFY(h.asker.asked[0].text.contains(QStringLiteral("could not be changed")));
        QVERIFY(h.asker.asked[0].text.contains(foreign));
        QCOMPARE(readAll(foreign), entry);
        QVERIFY(!QFile::exists(h.association().packagePath()));
    }

    void thePreviewFollowsTheChoices()
    {
        Harness h;
        h.start();
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            auto *page1 = part<QTabWidget>(d, "Page1");
            auto *panel8 = part<QWidget>(d, "Panel8");
            auto *panel9 = part<QWidget>(d, "Panel9");
            // The three conversion panels move between the tabs of Page1 and Panel8 as the Tiled
            // box changes.
            const char *const panels[3] = {"Panel5", "Panel6", "Panel11"};
            QVERIFY(page1->isVisible());
            // When not tiled and with ITRANS not at the bottom, Panel9 sits above Panel8.
            QVERIFY(panel9->y() < panel8->y());

            click(part<QCheckBox>(d, "chkTiled"));
            QVERIFY(!page1->isVisible());
            // When tiled, the panels sit side by side in Panel8, each 115 wide with 2 pixels
            // between them: 1, then 1+115+2=118, then 118+117=235, below a 19-pixel band.
            const int lefts[3] = {1, 118, 235};
            for (int k = 0; k < 3; ++k) {
                auto *panel = part<QWidget>(d, panels[k]);
                QVERIFY(panel->isVisible());
                QCOMPARE(panel->parentWidget(), panel8);
                QCOMPARE(panel->geometry(), QRect(lefts[k], 19, 115, panel8->height() - 19));
            }
            click(part<QCheckBox>(d, "chkItransBottom"));
            // processEvents lets the layout apply the move before positions are compared; the
            // panel heights still follow Panel8's.
            QCoreApplication::processEvents();
            QVERIFY(panel8->y() < panel9->y());
            for (int k = 0; k < 3; ++k)
                QCOMPARE(part<QWidget>(d, panels[k])->height(), panel8->height() - 19);

            // Untiling puts each panel back on its own tab page, in order.
            click(part<QCheckBox>(d, "chkTiled"));
            QVERIFY(page1->isVisible());
            for (int k = 0; k < 3; ++k) {
                page1->setCurrentIndex(k);
                QCOMPARE(part<QWidget>(d, panels[k])->parentWidget(), page1->currentWidget());
                QVERIFY(part<QWidget>(d, panels[k])->isVisible());
            }

            // The preview picture follows the toolbar style choice.
            QVERIFY(part<QLabel>(d, "imgRibbonBar")->isVisible());
            QVERIFY(!part<QLabel>(d, "imgToolbar")->isVisible());
            click(part<QRadioButton>(d, "grpToolbarStyleItem1"));
            QVERIFY(!part<QLabel>(d, "imgRibbonBar")->isVisible());
            QVERIFY(part<QLabel>(d, "imgToolbar")->isVisible());

            // The title bar is red, the ITRANS panel in its colour.
            const QImage picture = d.grab().toImage();
            const QWidget *title = part<QWidget>(d, "Panel2");
            QCOMPARE(picture.pixelColor(title->mapTo(&d, QPoint(title->width() / 2, title->height() - 2))),
                     QColor(0xC0, 0, 0));
            const QWidget *itrans = part<QWidget>(d, "ItransPanel");
            QCOMPARE(picture.pixelColor(itrans->mapTo(&d, QPoint(4, 4))), QColor(254, 243, 218));
            click(part<QPushButton>(d, "btnCancel"));
        }));
    }

    void f1AndHelpShowTheControlsHelpContexts()
    {
        Harness h;
        h.start();
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            // Each control paired with the help context that F1 on it must report.
            const std::pair<const char *, int> contexts[] = {
                {"chkItransBottom", 15}, {"chkTiled", 16},  {"chkldcode", 21}, {"chkkshcode", 22},
                {"btnhalanta", 23},      {"btnya", 23},     {"edtExtensions", 12}, {"chkShortcutMenu", 12},
                {"btnOK", 18},           {"btnCancel", 17}, {"btnDefault", 19},
            };
            for (const auto &[name, context] : contexts) {
                QWidget *w = part<QWidget>(d, name);
                w->setFocus();
                QTest::keyClick(w, Qt::Key_F1);
                // value with -1 makes an empty log fail the comparison instead of reading past the
                // end.
                QCOMPARE(h.helpShown.value(h.helpShown.size() - 1, -1), context);
            }
            // Exactly one help call per key press, with none extra.
            QCOMPARE(h.helpShown.size(), int(std::size(contexts)));
            // The Help button reports its own context.
            click(part<QPushButton>(d, "btHelp"));
            QCOMPARE(h.helpShown.last(), 136);
            click(part<QPushButton>(d, "btnCancel"));
        }));
    }

    void screenshot()
    {
        const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
        // Runs only when a directory is given, so normal runs skip it.
        if (dir.isEmpty())
            QSKIP("KV_SCREENSHOT_DIR not set");
        Harness h;
        h.start();
        QVERIFY(h.association().setExtensions({QStringLiteral(".itx"), QStringLiteral(".txt")}).ok);
        QVERIFY(h.withDialog([&](TOptionsForm &d) {
            // The first picture is tiled; the second is untiled, with ITRANS at the bottom and
            // tool bars instead of the ribbon.
            click(part<QCheckBox>(d, "chkTiled"));
            QCoreApplication::processEvents();
            QVERIFY(d.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("options.png"))));
            for (const char *name : {"chkTiled", "chkItransBottom", "grpToolbarStyleItem1"})
                click(part<QAbstractButton>(d, name));
            QCoreApplication::processEvents();
            QVERIFY(d.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("options-toolbars.png"))));
            click(part<QPushButton>(d, "btnCancel"));
        }));
    }
};

// Widgets need a QApplication, which is the application type passed here together with the test
// class.
int main(int argc, char **argv) { return runWithTemporaryDataHome<QApplication, TestOptionsWindow>(argc, argv); }

#include "test_options_window.moc"
