// The batch window with the files real folders hold: many of them, names
// the file system allows however odd, things in the list that are not
// files, and a destination that is the source folder. Offscreen, with the
// real thread and real files.
#include "batch_harness.hpp"

#include "kaveltor/platform/Ribbon.hpp"

#include <QMdiSubWindow>
#include <QtTest>

#include <atomic>
#include <fstream>
#include <set>
#include <string>

#include <dirent.h>
#include <dlfcn.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// ------------------------------------------------------------------ counting
// The calls this process makes to look at files and folders, counted on
// their way into the C library (the program's code and the libraries it
// uses call them by name).
namespace {
std::atomic<long long> fileLooks{0};

template <class F>
F realFunction(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {
int stat(const char *path, struct stat *sb)
{
    static const auto real = realFunction<int (*)(const char *, struct stat *)>("stat");
    ++fileLooks;
    return real(path, sb);
}
int lstat(const char *path, struct stat *sb)
{
    static const auto real = realFunction<int (*)(const char *, struct stat *)>("lstat");
    ++fileLooks;
    return real(path, sb);
}
int fstatat(int dirfd, const char *path, struct stat *sb, int flags)
{
    static const auto real = realFunction<int (*)(int, const char *, struct stat *, int)>("fstatat");
    ++fileLooks;
    return real(dirfd, path, sb, flags);
}
ssize_t readlink(const char *path, char *buffer, size_t size)
{
    static const auto real = realFunction<ssize_t (*)(const char *, char *, size_t)>("readlink");
    ++fileLooks;
    return real(path, buffer, size);
}
struct dirent *readdir(DIR *dir)
{
    static const auto real = realFunction<struct dirent *(*)(DIR *)>("readdir");
    ++fileLooks;
    return real(dir);
}
}

namespace {

std::string bytesOf(const QString &path) { return QFile::encodeName(path).toStdString(); }

void writeRaw(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readRaw(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> namesIn(const std::string &folder)
{
    std::set<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *e = ::readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        ::closedir(dir);
    }
    return names;
}

QStringList listed(TBatchForm *w)
{
    QStringList names;
    auto *list = part<QListWidget>(w, "filebox1");
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Threads of this process in the idle scheduling class.
int idleClassThreads()
{
    int idle = 0;
    for (const std::string &task : namesIn("/proc/self/task")) {
        const int policy = ::sched_getscheduler(std::stoi(task));
        if (policy >= 0 && (policy & ~SCHED_RESET_ON_FORK) == SCHED_IDLE)
            ++idle;
    }
    return idle;
}

struct Counted {
    int saved = 0;
    long long looks = 0;
    int idleThreads = -1; // while the run was going
};

// A run over files one-line files in src, written (replacing) into dst:
// how many were saved and how many file looks the run made.
Counted runOverFiles(int files)
{
    BatchHarness h;
    const std::string src = bytesOf(h.path(QStringLiteral("src"))), dst = bytesOf(h.path(QStringLiteral("dst")));
    ::mkdir(src.c_str(), 0755);
    ::mkdir(dst.c_str(), 0755);
    for (int i = 0; i < files; ++i)
        writeRaw(src + "/verse" + std::to_string(i) + ".itx", "dharmakShetre kurukShetre " + std::to_string(i) + "\r\n");
    TBatchForm *w = h.open();
    part<QLineEdit>(w, "stvDestination1")->setText(QString::fromStdString(dst));
    setChoice(w, "RadioGroup3", 2); // every output name may stand for an existing file
    addAllFiles(w, QString::fromStdString(src));
    Counted c;
    QObject::connect(part<QListWidget>(w, "reportbox")->model(), &QAbstractItemModel::rowsInserted, w, [&] {
        if (c.idleThreads < 0)
            c.idleThreads = idleClassThreads();
    });
    const long long before = fileLooks.load();
    const RunOutcome run = runBatch(w, 2, [&] { c.looks = fileLooks.load() - before; });
    for (const ReportEntry &e : run.report)
        c.saved += e.image == kv::conversion::ReportSaved ? 1 : 0;
    return c;
}

} // namespace

class TestBatchFiles : public QObject {
    Q_OBJECT

private slots:
    void eachFileCostsTheSameInAListOfTwoThousand()
    {
        // The files' own looks (open, name, write) are the same for each;
        // what must not grow is what each file costs beyond them: checking
        // its output name against the other inputs, or reading the whole
        // destination folder.
        const Counted small = runOverFiles(125);
        const Counted large = runOverFiles(2000);
        QCOMPARE(small.saved, 125);
        QCOMPARE(large.saved, 2000);
        QVERIFY(small.looks > 0);
        const double perSmall = double(small.looks) / 125, perLarge = double(large.looks) / 2000;
        qInfo("file looks per file: %.1f for 125 files, %.1f for 2,000", perSmall, perLarge);
        QVERIFY2(perLarge <= perSmall * 1.25 + 2,
                 qPrintable(QStringLiteral("file looks per file: %1 for 125 files, %2 for 2,000")
                                .arg(perSmall)
                                .arg(perLarge)));
        // The batch thread runs at a low ordinary priority, not in the idle
        // class, where any busy process beside it would hold it up.
        QCOMPARE(large.idleThreads, 0);
    }

    void oddNamesKeepTheirOwnOutputs()
    {
        BatchHarness h;
        const std::string src = bytesOf(h.path(QStringLiteral("src"))), dst = bytesOf(h.path(QStringLiteral("dst")));
        ::mkdir(src.c_str(), 0755);
        ::mkdir(dst.c_str(), 0755);
        // A backslash is a character of a name here, not a folder separator;
        // a 255-byte name (as long as names go); a name not valid UTF-8.
        const std::string longBase(251, 'k');
        struct Case {
            std::string input, output, text;
        };
        const std::vector<Case> cases = {{"a\\b.itx", "a\\b.txt", "ka\r\n"},
                                         {"b.itx", "b.txt", "kha\r\n"},
                                         {longBase + ".itx", longBase + ".txt", "ga\r\n"},
                                         {"\xff\xfe-latin.itx", "\xff\xfe-latin.txt", "gha\r\n"}};
        for (const Case &c : cases)
            writeRaw(src + "/" + c.input, c.text);
        writeRaw(dst + "/b.txt", "old");
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvDestination1")->setText(QString::fromStdString(dst));
        setChoice(w, "RadioGroup2", 2);
        setChoice(w, "RadioGroup3", 2); // overwrite: nothing would stop one output replacing another
        addAllFiles(w, QString::fromStdString(src));
        QCOMPARE(part<QListWidget>(w, "filebox2")->count(), int(cases.size()));
        const RunOutcome run = runBatch(w, 2);
        QCOMPARE(run.heading, QStringLiteral("Batch Conversion complete!"));
        QCOMPARE(run.report.size(), int(cases.size()));
        for (const ReportEntry &e : run.report)
            QVERIFY2(e.image == kv::conversion::ReportSaved, qPrintable(e.caption));
        std::set<std::string> expectedNames;
        for (const Case &c : cases) {
            expectedNames.insert(c.output);
            QCOMPARE(QByteArray::fromStdString(readRaw(dst + "/" + c.output)),
                     QByteArray::fromStdString(expectedOutput(c.text, 0, kv::conversion::SaveOption::Text)));
        }
        QCOMPARE(namesIn(dst), expectedNames);
    }

    void aFifoOrAFolderInTheListIsAnOpeningError_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::addRow("FIFO") << true;
        QTest::addRow("folder") << false;
    }

    void aFifoOrAFolderInTheListIsAnOpeningError()
    {
        QFETCH(bool, fifo);
        BatchHarness h;
        const QString src = h.path(QStringLiteral("src")), dst = h.path(QStringLiteral("dst"));
        QDir().mkpath(src);
        QDir().mkpath(dst);
        writeAll(src + QStringLiteral("/a.itx"), "ka\r\n");
        writeAll(src + QStringLiteral("/b.itx"), "kha\r\n");
        writeAll(src + QStringLiteral("/c.itx"), "ga\r\n");
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvDestination1")->setText(dst);
        addAllFiles(w, src);
        // b.itx is something else by the time the run reaches it: a FIFO
        // nobody writes to (reading it would wait for ever), or a folder.
        QVERIFY(QFile::remove(src + QStringLiteral("/b.itx")));
        const std::string b = bytesOf(src + QStringLiteral("/b.itx"));
        QCOMPARE(fifo ? ::mkfifo(b.c_str(), 0644) : ::mkdir(b.c_str(), 0755), 0);
        const RunOutcome run = runBatch(w, 2);
        QCOMPARE(run.heading, TBatchCompleteForm::ErrorHeading);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: a.rtf"), 1},
                                                 {QStringLiteral("Error opening b.itx"), 0}}));
        QCOMPARE(namesIn(bytesOf(dst)), std::set<std::string>{"a.rtf"});
        // Nor is it offered in the list of the folder.
        QVERIFY(!listed(w).contains(QStringLiteral("b.itx")));
    }

    void theRunsOwnOutputsAreNotOfferedAsInputs()
    {
        BatchHarness h;
        const QString src = h.path(QStringLiteral("src"));
        QDir().mkpath(src);
        writeAll(src + QStringLiteral("/a.itx"), "ka\r\n");
        writeAll(src + QStringLiteral("/b.itx"), "kha\r\n");
        writeAll(src + QStringLiteral("/notes.txt"), "ga\r\n"); // ITRANS of the user's, listed
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvSource1")->setText(src);
        QTest::mouseClick(part<QPushButton>(w, "btnSameAsSource"), Qt::LeftButton);
        setChoice(w, "RadioGroup2", 2); // a.txt, b.txt: names the list's mask takes
        auto *list = part<QListWidget>(w, "filebox1");
        list->findItems(QStringLiteral("a.itx"), Qt::MatchExactly).first()->setSelected(true);
        list->findItems(QStringLiteral("b.itx"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        const RunOutcome run = runBatch(w, 2);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: a.txt"), 1}, {QStringLiteral("Saved: b.txt"), 1}}));
        QVERIFY(QFileInfo::exists(src + QStringLiteral("/a.txt")));
        QTRY_COMPARE(listed(w), (QStringList{QStringLiteral("a.itx"), QStringLiteral("b.itx"), QStringLiteral("notes.txt")}));
        // Select All, Add: only inputs.
        addAllFiles(w, src);
        QCOMPARE(part<QListWidget>(w, "filebox2")->count(), 3);
    }

    void theRibbonShowsItsHomePageAfterTheWindowCloses()
    {
        BatchHarness h(true);
        Ribbon *ribbon = h.form->ribbon();
        RibbonPage *other = nullptr;
        for (RibbonPage *page : ribbon->findChildren<RibbonPage *>())
            if (page != h.form->homePage())
                other = page;
        QVERIFY(other);
        ribbon->setActivePage(other);
        QCOMPARE(ribbon->activePage(), other);
        TBatchForm *w = h.open();
        QVERIFY(w);
        QTest::mouseClick(part<QPushButton>(w, "btnClose"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        QVERIFY(ribbon->isVisible());
        QCOMPARE(ribbon->activePage(), h.form->homePage());
    }
};

QTEST_MAIN(TestBatchFiles)
#include "test_batch_files.moc"
