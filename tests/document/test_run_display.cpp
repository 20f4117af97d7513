// How the document window shows a conversion run (offscreen, real view
// threads): what the run takes away while it goes, and that the window gets
// all of it back whichever way the run ends.
#include "driver_checks.hpp"
#include "run_checks.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <stdexcept>
#include <vector>

namespace {

enum class Ending { Finished, Stopped, OneThreadFailed, EveryThreadFailed, ConvertedAgain };

bool contains(const std::vector<ViewKind> &kinds, ViewKind kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

class TestRunDisplay : public QObject {
    Q_OBJECT

private slots:
    void theWindowGetsBackWhatARunTookWhicheverWayItEnds()
    {
        const struct {
            const char *what;
            Ending ending;
        } endings[] = {
            {"finished", Ending::Finished},
            {"stopped", Ending::Stopped},
            {"one thread failed", Ending::OneThreadFailed},
            {"every thread failed", Ending::EveryThreadFailed},
            {"converted again during the run", Ending::ConvertedAgain},
        };
        const std::vector<ViewKind> all = {ViewKind::Devanagari, ViewKind::Transliteration, ViewKind::Combined};
        constexpr int heldAt = 1500;
        for (const bool tiled : {false, true}) {
            for (const auto &e : endings) {
                const QByteArray where = QByteArray(tiled ? "tiled, " : "tabbed, ") + e.what;
                Harness h(tiled);
                TChildForm *doc = h.newDocument(longText(3000).c_str());
                h.form->resize(900, 700);
                QCoreApplication::processEvents();
                // Tabbed: the Transliteration tab, whose output alone the
                // run refreshes.
                if (!tiled)
                    doc->FormKeyDown(Qt::Key_F6);
                const std::vector<ViewKind> refreshed = tiled ? all : std::vector<ViewKind>{ViewKind::Transliteration};
                // The failing threads fail once the gate has let them on.
                const bool fails = e.ending == Ending::OneThreadFailed || e.ending == Ending::EveryThreadFailed;
                const ViewKind failing = ViewKind::Transliteration;
                const bool everyFails = e.ending == Ending::EveryThreadFailed;
                auto gate = LineGate::make(heldAt, refreshed);
                LineGate::Guard open{gate};
                const auto pass = LineGate::hook(gate);
                doc->driver->faultForTests = [pass, fails, everyFails, failing](ViewKind kind, int line) {
                    pass(kind, line);
                    if (fails && line >= heldAt && (everyFails || kind == failing))
                        throw std::runtime_error("injected failure");
                };

                doc->btnConvertClick();
                QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), static_cast<int>(refreshed.size()), 60000);
                // While the run goes: its outputs are out of sight and not
                // drawn, the others as they were; the controls are held.
                for (const ViewKind kind : all) {
                    const RichPane *p = doc->outputPane(kind);
                    const bool taken = contains(refreshed, kind);
                    QVERIFY2(p->isHidden() == taken && p->updatesEnabled() == !taken, where.constData());
                }
                QVERIFY2(!doc->ItransMemo->isEnabled() && !doc->Page1->isEnabled() && doc->btnCancel->isEnabled() &&
                             !doc->btnConvert->isEnabled() && QApplication::overrideCursor(),
                         where.constData());
                // (the bar shows the runs' progress a tenth of a second apart)
                QTRY_VERIFY2(doc->ProgressBar1->value() > 0, where.constData());

                switch (e.ending) {
                case Ending::Stopped: doc->btnCancelClick(); break;
                case Ending::ConvertedAgain: ConvertStart(doc); break;
                default: break;
                }
                gate->open();
                QVERIFY2(waitIdle(doc), where.constData());
                QCoreApplication::processEvents();

                const QString left = controlsGivenBack(h, doc);
                QVERIFY2(left.isEmpty(), (where + ": " + left.toUtf8()).constData());
                QVERIFY2(doc->btnConvert->isEnabled(), where.constData());
                const std::vector<std::string> lines = paneLines(doc->ItransMemo);
                if (e.ending == Ending::Finished || e.ending == Ending::ConvertedAgain) {
                    QCOMPARE(compareOutputs(doc, lines), QString());
                    QVERIFY2(doc->ProgressBar1->value() == 0, where.constData());
                }
                // An output whose thread failed keeps what it had and its
                // out-of-date mark; every other refreshed output is current.
                for (const ViewKind kind : refreshed) {
                    const bool failed = fails && (everyFails || kind == failing);
                    QVERIFY2(doc->outOfDate(kind) == failed, where.constData());
                    if (failed)
                        QVERIFY2(doc->outputPane(kind)->itemCount() <
                                     kvtest::referenceView(lines, static_cast<int>(kind)).itemCount(),
                                 where.constData());
                }
            }
        }
    }
};

QTEST_MAIN(TestRunDisplay)
#include "test_run_display.moc"
