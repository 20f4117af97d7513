// A main window with the document module and the batch window behind its
// batch commands, its settings in memory and its dialogs scripted, for the
// batch tests and tools.
#pragma once

#include "Batch.hpp"
#include "BatchComplete.hpp"
#include "ConversionDriver.hpp"
#include "Documents.hpp"
#include "Main.hpp"

#include "kaveltor/conversion/batchrun.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <sstream>

struct BatchHarness {
    QTemporaryDir temp;
    MemorySettingsStore store;
    ScriptedAsker asker;
    ScriptedFilePicker picker;
    ScriptedStylePicker styles;
    MdiDocuments documents;
    QList<QUrl> opened; // folders handed to the desktop
    std::unique_ptr<TKaveltorForm> form;

    // ribbon: the ribbon (true) or the classic tool bars.
    explicit BatchHarness(bool ribbon = true)
    {
        QDir(temp.path()).mkpath(QStringLiteral("Documents"));
        MainWindowDeps deps;
        deps.store = &store;
        deps.asker = &asker;
        deps.picker = &picker;
        deps.documents = &documents;
        deps.appDir = temp.filePath(QStringLiteral("app/"));
        deps.userFontFolder = temp.filePath(QStringLiteral("fonts"));
        deps.documentsFolder = documentsFolder();
        deps.openUrl = [](const QUrl &) {};
        deps.batchWindow = [this](ToolWindowHost &host) {
            BatchDeps b;
            b.stylePicker = &styles;
            b.documentsFolder = documentsFolder();
            b.openUrl = [this](const QUrl &url) { opened.append(url); };
            b.pickFolder = [](QWidget *, const QString &, const QString &) { return QString(); };
            openBatchWindow(host, b);
        };
        form = std::make_unique<TKaveltorForm>(deps);
        documents.attach(form.get());
        form->FormCreate();
        form->show();
        form->rbtToolbarsClick(ribbon ? 0 : 1);
        QCoreApplication::processEvents();
        asker.asked.clear();
    }
    ~BatchHarness()
    {
        stopAllViewThreads();
        form.reset();
    }

    QString documentsFolder() const { return temp.filePath(QStringLiteral("Documents")); }
    QString path(const QString &name) const { return temp.filePath(name); }

    // Opens the batch window through the main window's command.
    TBatchForm *open()
    {
        form->BatchConversion1Click();
        QCoreApplication::processEvents();
        return BatchForm;
    }
};

// The batch window's parts by their names.
template <class T = QWidget>
T *part(TBatchForm *form, const char *name)
{
    T *w = form->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no part %s", name);
    return w;
}

inline void setChoice(TBatchForm *form, const char *group, int index)
{
    part<QRadioButton>(form, (std::string(group) + std::to_string(index)).c_str())->setChecked(true);
}

// Shows folder in the source list, selects every file and adds them.
inline void addAllFiles(TBatchForm *form, const QString &folder)
{
    part<QLineEdit>(form, "stvSource1")->setText(folder);
    part<QListWidget>(form, "filebox1")->selectAll();
    QTest::mouseClick(part<QPushButton>(form, "btnAdd"), Qt::LeftButton);
}

struct ReportEntry {
    QString caption;
    int image;
    bool operator==(const ReportEntry &) const = default;
};

inline QList<ReportEntry> reportEntries(TBatchForm *form)
{
    QList<ReportEntry> out;
    QListWidget *list = part<QListWidget>(form, "reportbox");
    for (int i = 0; i < list->count(); ++i)
        out.append({list->item(i)->text(), list->item(i)->data(Qt::UserRole).toInt()});
    return out;
}

inline char *toString(const ReportEntry &e)
{
    return QTest::toString(QStringLiteral("%1 [%2]").arg(e.caption).arg(e.image));
}

// What the completion box of a run showed and what happened while it did.
struct RunOutcome {
    QString heading;
    int answered = -1;
    QList<ReportEntry> report; // the report list as the box showed
};

// Starts a run and answers its completion box with result (1 open the
// folder, 2 another batch, 3 return); whileShown runs while the box is up.
inline RunOutcome runBatch(TBatchForm *form, int result, const std::function<void()> &whileShown = {})
{
    RunOutcome outcome;
    QEventLoop loop;
    QObject::connect(form, &TBatchForm::runAnswered, &loop, [&](int r) {
        outcome.answered = r;
        loop.quit();
    });
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit); // a window gone unasked
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<TBatchCompleteForm *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        outcome.heading = box->heading();
        outcome.report = reportEntries(form);
        if (whileShown)
            whileShown();
        QLabel *link = box->findChild<QLabel *>(QStringLiteral("Label%1").arg(result + 2));
        QTest::mouseClick(link, Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(part<QPushButton>(form, "btnStart"), Qt::LeftButton);
    // A guard against a run that never ends, not a measure of its speed.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    if (outcome.answered < 0)
        loop.exec();
    return outcome;
}

// What the writers give for an input with the batch window's default styles.
inline std::string expectedOutput(const std::string &input, int type, kv::conversion::SaveOption format)
{
    using namespace kv::conversion;
    std::string out;
    BatchRunState state;
    BatchFormatter formatter(format, state, out);
    const QRgb text = QApplication::palette().color(QPalette::WindowText).rgb();
    const Color bgr = Color(qRed(text)) | Color(qGreen(text)) << 8 | Color(qBlue(text)) << 16;
    formatter.SetStyles(DefaultBatchStyles(), [bgr](Color c) { return c == clWindowText ? bgr : c; });
    BatchConverter converter(formatter, state);
    formatter.WriteHead();
    state.AtFileStart = true;
    std::istringstream in(input);
    StreamLineReader reader(in);
    BatchFileSteps steps;
    ConvertInputFile(reader, ConversionType(type), converter, steps);
    formatter.WriteTail();
    return out;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
