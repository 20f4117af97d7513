// Files handed over by later starts while a message box is shown: queued,
// never a box inside a box, a flood of failures reported once.
#include "document_harness.hpp"

#include "MDI.hpp"

#include <QMdiSubWindow>
#include <QtTest>

class TestHandOffs : public QObject {
    Q_OBJECT

private slots:
    void aFloodOfMissingFilesDuringABoxGivesOneMoreBox()
    {
        DocumentHarness h(false);
        const QString real = h.temp.filePath(QStringLiteral("real.itx"));
        {
            QFile f(real);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("rAma\r\n");
        }
        constexpr int Flood = 2000;
        bool flooded = false;
        h.asker.whileShown = [&](const ScriptedAsker::Asked &) {
            if (std::exchange(flooded, true))
                return;
            // What the socket would deliver while the first box runs its
            // event loop: a flood of missing files, one real file among them.
            for (int i = 0; i < Flood; ++i) {
                h.form->handOver(h.temp.filePath(QStringLiteral("gone%1.itx").arg(i)));
                if (i == Flood / 2)
                    h.form->handOver(real);
            }
        };
        h.form->handOver(h.temp.filePath(QStringLiteral("first-gone.itx")));

        QCOMPARE(h.asker.maxDepth, 1);
        QCOMPARE(h.asker.texts(),
                 QStringList({QStringLiteral("Could not open first-gone.itx !"),
                              QStringLiteral("Could not open gone0.itx !\r\n%1 more files could not be opened either.")
                                  .arg(Flood / 2),
                              QStringLiteral("Could not open gone%1.itx !\r\n%2 more files could not be opened either.")
                                  .arg(Flood / 2 + 1)
                                  .arg(Flood - Flood / 2 - 2)}));
        QCOMPARE(h.form->childWindows().size(), 1);
        QCOMPARE(h.form->childWindows().first()->widget()->windowTitle(), QStringLiteral("real.itx"));
        QCOMPARE(h.form->DdeFileName, real);
    }
};

QTEST_MAIN(TestHandOffs)
#include "test_hand_offs.moc"
