// Converts every text of the corpus in the batch window (offscreen, the real
// batch thread, combined, RTF) and prints the seconds from Start until the
// completion box, the MB/s of input, the longest main-thread stall during
// the run (lateness of a 10 ms timer), how often the progress bars and the
// report list changed meanwhile, and whether each file equals what the
// writers give for the same input.
//
//   kv_batch_bench [FOLDER]          (default: the corpus folder; its *.itx
//                                    and *.txt files)
//   kv_batch_bench --shots PREFIX    pictures of the main window with the batch
//                                    window, before and after a run, in both
//                                    toolbar systems (PREFIX-ribbon-before.png,
//                                    ...), of the completion box and of the
//                                    font dialog
#include "batch_harness.hpp"
#include "stall_meter.hpp"

#include "BatchOptions.hpp"

#include <QFileInfo>
#include <QProgressBar>

#include <cstdio>

namespace {

// Shows the files of folder in the batch window and adds them all.
int addFiles(TBatchForm *w, const QString &folder, const QString &destination)
{
    part<QLineEdit>(w, "stvDestination1")->setText(destination);
    part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(0);
    addAllFiles(w, folder);
    return part<QListWidget>(w, "filebox2")->count();
}

// Calls shown as the completion box shows, and then fn from the box's own
// event loop.
class BoxWatch : public QObject {
public:
    explicit BoxWatch(std::function<void(TBatchCompleteForm *)> fn, std::function<void()> shown = {})
        : fn_(std::move(fn)), shown_(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~BoxWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<TBatchCompleteForm *>(watched)) {
                if (shown_)
                    shown_();
                QTimer::singleShot(0, box, [this, box] { fn_(box); });
            }
        }
        return false;
    }

private:
    std::function<void(TBatchCompleteForm *)> fn_;
    std::function<void()> shown_;
};

void answer(TBatchCompleteForm *box, int result)
{
    QTest::mouseClick(box->findChild<QLabel *>(QStringLiteral("Label%1").arg(result + 2)), Qt::LeftButton);
}

int shots(const QString &prefix, const QString &folder)
{
    for (const bool ribbon : {true, false}) {
        BatchHarness h(ribbon);
        const QString kind = ribbon ? QStringLiteral("ribbon") : QStringLiteral("toolbar");
        TBatchForm *w = h.open();
        addFiles(w, folder, h.temp.path());
        setChoice(w, "RadioGroup1", 2);
        QCoreApplication::processEvents();
        h.form->grab().save(prefix + QLatin1Char('-') + kind + QStringLiteral("-before.png"));
        BoxWatch watch([&](TBatchCompleteForm *box) {
            h.form->grab().save(prefix + QLatin1Char('-') + kind + QStringLiteral("-after.png"));
            if (ribbon)
                box->grab().save(prefix + QStringLiteral("-complete.png"));
            answer(box, 2);
        });
        QSignalSpy answered(w, &TBatchForm::runAnswered);
        QTest::mouseClick(part<QPushButton>(w, "btnStart"), Qt::LeftButton);
        while (answered.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (ribbon) {
            TBatchOptionsForm fonts(*w);
            fonts.show();
            QCoreApplication::processEvents();
            fonts.grab().save(prefix + QStringLiteral("-fonts.png"));
        }
    }
    std::printf("pictures saved as %s-*.png\n", qPrintable(prefix));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool shotMode = args.value(0) == QLatin1String("--shots");
    const QString folder = shotMode ? QStringLiteral(KV_CORPUS_DIR) : args.value(0, QStringLiteral(KV_CORPUS_DIR));
    if (!QFileInfo(folder).isDir()) {
        std::printf("skipped: %s not found\n", qPrintable(folder));
        return 0;
    }
    if (shotMode)
        return shots(args.value(1, QStringLiteral("batch")), folder);

    BatchHarness h;
    TBatchForm *w = h.open();
    const QString destination = h.path(QStringLiteral("out"));
    QDir().mkpath(destination);
    const int files = addFiles(w, folder, destination);
    setChoice(w, "RadioGroup1", 2); // combined
    setChoice(w, "RadioGroup2", 0); // RTF
    qint64 inputBytes = 0;
    QStringList inputs; // the batch list
    for (int i = 0; i < files; ++i) {
        inputs.append(part<QListWidget>(w, "filebox2")->item(i)->text());
        inputBytes += QFileInfo(inputs.last()).size();
    }

    int fileBarChanges = 0, overallChanges = 0, reportEntries = 0;
    QObject::connect(part<QProgressBar>(w, "FileBar"), &QProgressBar::valueChanged, [&] { ++fileBarChanges; });
    QObject::connect(part<QProgressBar>(w, "OverallBar"), &QProgressBar::valueChanged, [&] { ++overallChanges; });
    QObject::connect(part<QListWidget>(w, "reportbox")->model(), &QAbstractItemModel::rowsInserted,
                     [&] { ++reportEntries; });

    // The box shows at the run's end: that ends the clock and the stall
    // measure.
    StallMeter meter;
    qint64 started = 0, done = -1, worst = 0;
    BoxWatch watch([](TBatchCompleteForm *box) { answer(box, 2); },
                   [&] {
                       if (done < 0) {
                           done = meter.elapsed() - started;
                           worst = meter.worst();
                       }
                   });
    QSignalSpy answered(w, &TBatchForm::runAnswered);
    meter.reset();
    started = meter.elapsed();
    QTest::mouseClick(part<QPushButton>(w, "btnStart"), Qt::LeftButton);
    while (answered.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    const double seconds = done / 1000.0;
    std::printf("files: %d, %.2f MB of ITRANS\n", files, inputBytes / 1e6);
    std::printf("batch run (combined, RTF) until the completion box: %.3f s, %.1f MB/s\n", seconds,
                inputBytes / 1e6 / seconds);
    std::printf("per file: %.2f ms\n", files > 0 ? done / double(files) : 0.0);
    std::printf("longest main-thread stall during the run: %lld ms\n", static_cast<long long>(worst));
    std::printf("during the run: %d file-bar updates, %d overall-bar updates, %d report entries\n", fileBarChanges,
                overallChanges, reportEntries);

    bool same = true;
    for (const QString &path : inputs) {
        const QString out = destination + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".rtf");
        const std::string input = readAll(path).toStdString();
        const bool equal =
            readAll(out) == QByteArray::fromStdString(expectedOutput(input, 2, kv::conversion::SaveOption::Rtf));
        // A long list names only the files that differ.
        if (inputs.size() <= 50 || !equal)
            std::printf("%s: %s\n", qPrintable(QFileInfo(path).fileName()),
                        equal ? "identical to the writers" : "DIFFERENT");
        same = same && equal;
    }
    if (inputs.size() > 50 && same)
        std::printf("all %d files identical to the writers\n", int(inputs.size()));
    return same ? 0 : 1;
}
