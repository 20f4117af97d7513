// Saving panes and the close questions without a window: proposed names,
// formats, folders, Save and Save As, and the questions as a state machine
// driven by scripted answers.
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "SaveLogic.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace kv::document;

namespace {

// Holds the state of one pane in the fake. Tests brace-initialise it in member order: modified,
// hasText, file, format.
struct FakePane {
    bool modified = false;
    bool hasText = true;
    QString file;
    SaveFormat format = SaveFormat::Rtf;
};

// Keeps all four panes in a map built up front, so the const at() lookups never miss. The default
// title "NewFile1" is what an untitled document proposes as its file name.
struct FakeDocument : DocumentPanes {
    QString title = QStringLiteral("NewFile1");
    std::map<Pane, FakePane> panes{{Pane::Itrans, {}}, {Pane::Devanagari, {}}, {Pane::Transliteration, {}},
                                   {Pane::Combined, {}}};
    QSet<QString> unwritable;   // paths whose write fails
    // Each entry is the pane as an int (ITRANS 0, Devanagari 1, transliteration 2, Combined 3),
    // the path and the format's extension.
    QStringList writes;         // "pane path format"

    QString caption() const override { return title; }
    void setCaption(const QString &c) override { title = c; }
    bool isModified(Pane p) const override { return panes.at(p).modified; }
    void setModified(Pane p, bool m) override { panes[p].modified = m; }
    bool hasText(Pane p) const override { return panes.at(p).hasText; }
    QString fileName(Pane p) const override { return panes.at(p).file; }
    SaveFormat fileFormat(Pane p) const override { return panes.at(p).format; }
    void setFile(Pane p, const QString &path, SaveFormat f) override
    {
        panes[p].file = path;
        panes[p].format = f;
    }
    // Every attempt is logged, failing ones included, so a test can show a write was tried. The
    // call returns false only for paths in unwritable.
    bool writePane(Pane p, const QString &path, SaveFormat f) override
    {
        writes.append(QStringLiteral("%1 %2 %3").arg(int(p)).arg(path).arg(formatExtension(f)));
        return !unwritable.contains(path);
    }
};

// The main window's part: store, boxes, dialogs, folders, recent files.
struct Env {
    MemorySettingsStore store;
    ScriptedAsker asker;
    ScriptedFilePicker picker;
    // There is one remembered folder per pane, in pane order. The save logic writes a newly chosen
    // folder back through these pointers.
    QString folders[4] = {"/docs/i", "/docs/d", "/docs/t", "/docs/c"};
    QStringList history;
    // env holds raw pointers into this same object, and the lambda captures this. An Env must
    // therefore stay where it was built and must not be copied.
    SaveEnvironment env;

    Env()
    {
        env.store = &store;
        env.asker = &asker;
        env.picker = &picker;
        env.folders = {&folders[0], &folders[1], &folders[2], &folders[3]};
        // Records each path passed to the recent-files hook. The tests show that only an ITRANS
        // save adds to it.
        env.dohistory = [this](const QString &p) { history.append(p); };
    }
};

} // namespace

// The own-file row shows the pane's file taking precedence over the caption. ".itx" gives an empty
// name because nothing comes before its first full stop, and backslash separators are handled like
// slashes.
TEST(SaveNames, ProposedNameIsTheNameBeforeItsFirstFullStop)
{
    struct Row {
        QString caption, ownFile, proposed;
    } rows[] = {
        {"story.part1.itx", "", "story"},
        {"NewFile4", "", "NewFile4"},
        {"notes.final.itx", "", "notes"},
        {"notes.final.itx", "/home/u/out/dev.v2.rtf", "dev"}, // the pane's own file wins
        {"NewFile2", "C:\\texts\\gita.ch1.htm", "gita"},
        {"/home/u/a.b/story.itx", "", "story"}, // a full stop in a folder does not count
        {".itx", "", ""},
        {"", "", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(proposedSaveName(r.caption, r.ownFile), r.proposed) << r.caption.toStdString();
}

// Entries 0, 1 and 2 pick RTF, HTML and text whatever the extension. With -1, or with 7, which is
// not an entry, the extension decides, case-insensitively. A missing or unknown extension gives
// RTF.
TEST(SaveNames, FormatByFilterEntryElseByExtension)
{
    struct Row {
        int entry;
        QString path;
        SaveFormat format;
    } rows[] = {
        {0, "/a/x.htm", SaveFormat::Rtf},   {1, "/a/x.rtf", SaveFormat::Html},  {2, "/a/x", SaveFormat::Text},
        {-1, "/a/x.htm", SaveFormat::Html}, {-1, "/a/x.HTML", SaveFormat::Html}, {-1, "/a/x.txt", SaveFormat::Text},
        {-1, "/a/x.rtf", SaveFormat::Rtf},  {-1, "/a/x", SaveFormat::Rtf},     {7, "/a/x.txt", SaveFormat::Text},
    };
    for (const Row &r : rows)
        EXPECT_EQ(chosenFormat(r.entry, r.path), r.format) << r.entry << " " << r.path.toStdString();
    EXPECT_EQ(formatExtension(SaveFormat::Rtf), "rtf");
    EXPECT_EQ(formatExtension(SaveFormat::Html), "htm");
    EXPECT_EQ(formatExtension(SaveFormat::Text), "txt");
    EXPECT_EQ(defaultExtension(Pane::Itrans), "txt");
    EXPECT_EQ(defaultExtension(Pane::Combined), "rtf");
    // The filter has three ";;"-separated entries, one per format.
    EXPECT_EQ(saveFilter(Pane::Devanagari).split(";;").size(), 3);
}

// Save does nothing when the pane is unmodified or has no text, and Save As does nothing without
// text. In both cases no dialog opens and nothing is written.
TEST(Save, NothingWithoutUnsavedTextAndSaveAsNothingWithoutText)
{
    Env e;
    FakeDocument doc;
    doc.panes[Pane::Itrans] = {false, true, "/docs/a.itx"};
    doc.panes[Pane::Devanagari] = {true, false, {}};
    EXPECT_EQ(savePane(doc, Pane::Itrans, e.env), SaveOutcome::NothingToSave);
    EXPECT_EQ(savePane(doc, Pane::Devanagari, e.env), SaveOutcome::NothingToSave);
    EXPECT_EQ(saveAsPane(doc, Pane::Devanagari, e.env), SaveOutcome::NothingToSave);
    EXPECT_TRUE(e.picker.requests.isEmpty());
    EXPECT_TRUE(doc.writes.isEmpty());
}

// An ITRANS pane without a file turns Save into Save As. The proposal comes from the caption and
// the folder from folders[0].
TEST(Save, UntitledItransSaveRunsSaveAsAndRenamesTheDocument)
{
    Env e;
    FakeDocument doc;
    doc.panes[Pane::Itrans].modified = true;
    e.picker.answers = {"/home/u/texts/gita.itx"};
    EXPECT_EQ(savePane(doc, Pane::Itrans, e.env), SaveOutcome::Saved);

    ASSERT_EQ(e.picker.requests.size(), 1);
    const FilePicker::Request &r = e.picker.requests[0];
    EXPECT_EQ(r.title, "Save ITRANS Text As");
    EXPECT_EQ(r.fileName, "NewFile1");
    EXPECT_EQ(r.folder, "/docs/i");
    EXPECT_EQ(r.defaultSuffix, "txt");
    EXPECT_EQ(doc.writes, QStringList{"0 /home/u/texts/gita.itx txt"});
    // Saving the ITRANS pane renames the document after the chosen file. It also records the path
    // in history and stores its folder both in memory and under "Itrans Directory".
    EXPECT_EQ(doc.title, "gita.itx");
    EXPECT_EQ(doc.panes[Pane::Itrans].file, "/home/u/texts/gita.itx");
    EXPECT_FALSE(doc.panes[Pane::Itrans].modified);
    EXPECT_EQ(e.history, QStringList{"/home/u/texts/gita.itx"});
    EXPECT_EQ(e.folders[0], "/home/u/texts");
    EXPECT_EQ(e.store.readValue("Itrans Directory"), QVariant("/home/u/texts"));

    // The next Save writes the same file without a dialog.
    doc.panes[Pane::Itrans].modified = true;
    EXPECT_EQ(savePane(doc, Pane::Itrans, e.env), SaveOutcome::Saved);
    EXPECT_EQ(e.picker.requests.size(), 1);
    EXPECT_EQ(doc.writes.last(), "0 /home/u/texts/gita.itx txt");
}

// For an output pane, filter entry 1 selects HTML. The caption and history are left unchanged, and
// the default suffix is rtf.
TEST(Save, OutputSaveAsFixesFileAndFormatOfLaterSavesAndKeepsTheCaption)
{
    Env e;
    FakeDocument doc;
    doc.title = "notes.final.itx";
    doc.panes[Pane::Devanagari].modified = true;
    e.picker.answers = {"/out/notes.htm"};
    e.picker.filterAnswers = {1};
    EXPECT_EQ(saveAsPane(doc, Pane::Devanagari, e.env), SaveOutcome::Saved);
    EXPECT_EQ(e.picker.requests[0].title, "Save Devanagari Text As");
    EXPECT_EQ(e.picker.requests[0].fileName, "notes");
    EXPECT_EQ(e.picker.requests[0].defaultSuffix, "rtf");
    EXPECT_EQ(doc.title, "notes.final.itx");
    EXPECT_TRUE(e.history.isEmpty());
    EXPECT_EQ(e.store.readValue("Devanagari Directory"), QVariant("/out"));

    doc.panes[Pane::Devanagari].modified = true;
    EXPECT_EQ(savePane(doc, Pane::Devanagari, e.env), SaveOutcome::Saved);
    // The following Save reuses the same path and HTML format without opening a dialog.
    EXPECT_EQ(doc.writes, (QStringList{"1 /out/notes.htm htm", "1 /out/notes.htm htm"}));
    EXPECT_EQ(e.picker.requests.size(), 1);

    // From now on the pane's own file names the proposal.
    doc.panes[Pane::Devanagari].file = "/out/dev.v1.rtf";
    // With no scripted answer the dialog counts as cancelled, and Save As reports Cancelled.
    e.picker.answers = {};
    EXPECT_EQ(saveAsPane(doc, Pane::Devanagari, e.env), SaveOutcome::Cancelled);
    EXPECT_EQ(e.picker.requests.last().fileName, "dev");
}

// The folders live in the shared Env, not in the document. A Save As in one document therefore
// sets the folder proposed to the other, even though the other never saved.
TEST(Save, ASaveAsInOneDocumentSetsTheFolderOfTheNextInAnother)
{
    Env e;
    FakeDocument one, two;
    one.panes[Pane::Combined].modified = true;
    e.picker.answers = {"/shared/combo.rtf"};
    EXPECT_EQ(saveAsPane(one, Pane::Combined, e.env), SaveOutcome::Saved);
    EXPECT_EQ(saveAsPane(two, Pane::Combined, e.env), SaveOutcome::Cancelled);
    EXPECT_EQ(e.picker.requests[1].folder, "/shared");
    EXPECT_EQ(e.store.readValue("Combined Conversion Directory"), QVariant("/shared"));
    EXPECT_EQ(e.folders[1], "/docs/d"); // other panes' folders untouched
}

// A failed write shows "Could not save file!" and leaves the pane modified.
TEST(Save, AFailedWriteReportsAndLeavesThePaneUnsavedWithItsFile)
{
    Env e;
    FakeDocument doc;
    doc.panes[Pane::Transliteration] = {true, true, "/gone/t.txt", SaveFormat::Text};
    doc.unwritable = {"/gone/t.txt", "/gone/new.htm"};
    EXPECT_EQ(savePane(doc, Pane::Transliteration, e.env), SaveOutcome::Failed);
    EXPECT_EQ(e.asker.texts(), QStringList{"Could not save file!"});
    EXPECT_TRUE(doc.panes[Pane::Transliteration].modified);

    e.picker.answers = {"/gone/new.htm"};
    e.picker.filterAnswers = {1};
    EXPECT_EQ(saveAsPane(doc, Pane::Transliteration, e.env), SaveOutcome::Failed);
    // After a failed Save As the pane keeps its old file and format.
    EXPECT_EQ(doc.panes[Pane::Transliteration].file, "/gone/t.txt");
    EXPECT_EQ(doc.panes[Pane::Transliteration].format, SaveFormat::Text);
    EXPECT_TRUE(doc.panes[Pane::Transliteration].modified);
    EXPECT_EQ(e.folders[2], "/gone"); // the chosen folder is stored already
    EXPECT_EQ(e.asker.texts().size(), 2);
}

// Each row scripts the box answers and the dialog paths. In every row the callback must run
// exactly once, and a box closed with Ok counts as Cancel.
TEST(CloseQuestions, AnswersDecideSavingAndClosing)
{
    constexpr int Y = Asker::Yes, N = Asker::No, C = Asker::Cancel, A = Asker::NoToAll, Ok = Asker::Ok;
    struct Row {
        const char *what;
        QList<bool> modified;      // ITRANS, Devanagari, transliteration, Combined
        QList<QString> files;      // each pane's file ("" none)
        QList<int> answers;
        QList<QString> dialogAnswers;
        bool failingWrite;
        int questions;             // boxes with a save question
        QStringList written;
        bool mayClose;
    } rows[] = {
        {"nothing to ask", {false, false, false, false}, {"", "", "", ""}, {}, {}, false, 0, {}, true},
        {"yes saves to its file", {true, false, false, false}, {"/d/a.itx", "", "", ""}, {Y}, {}, false, 1,
         {"0 /d/a.itx txt"}, true},
        {"no and no", {true, true, false, false}, {"", "", "", ""}, {N, N}, {}, false, 2, {}, true},
        {"yes then cancel keeps the window and the saved pane", {true, false, true, false},
         {"/d/a.itx", "", "", ""}, {Y, C}, {}, false, 2, {"0 /d/a.itx txt"}, false},
        {"no to all ends the questions and closes", {true, true, true, true}, {"", "", "", ""}, {A}, {}, false, 1,
         {}, true},
        {"no then no to all", {false, true, true, true}, {"", "", "", ""}, {N, A}, {}, false, 2, {}, true},
        {"yes without a file asks for one", {false, false, false, true}, {"", "", "", ""}, {Y}, {"/d/c.rtf"},
         false, 1, {"3 /d/c.rtf rtf"}, true},
        {"yes whose dialog is cancelled keeps the window", {false, true, true, false}, {"", "", "", ""}, {Y}, {},
         false, 1, {}, false},
        {"yes whose write fails keeps the window", {true, true, false, false}, {"/d/a.itx", "", "", ""}, {Y, N},
         {}, true, 1, {"0 /d/a.itx txt"}, false},
        {"a box closed without an answer is cancel", {true, false, false, false}, {"", "", "", ""}, {Ok}, {}, false,
         1, {}, false},
    };
    // A fresh Env and FakeDocument per row keep the scripted answers and recorded writes of one
    // row out of the next.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Env e;
        FakeDocument doc;
        for (int p = 0; p < 4; ++p) {
            doc.panes[Pane(p)].modified = r.modified[p];
            doc.panes[Pane(p)].file = r.files[p];
        }
        // Only "/d/a.itx" fails. After that failure the questions stop, so the row's second answer
        // is never used.
        if (r.failingWrite)
            doc.unwritable = {"/d/a.itx"};
        e.asker.answers = r.answers;
        e.picker.answers = r.dialogAnswers;
        int posted = 0;
        EXPECT_EQ(AskToSaveChanges(doc, e.env, [&] { ++posted; }), r.mayClose);
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(QStringList(e.asker.texts()).filter("Do you want").size(), r.questions);
        EXPECT_EQ(doc.writes, r.written);
        EXPECT_EQ(e.asker.texts().contains("Could not save file!"), r.failingWrite);
    }
}

// Panes are asked in the order ITRANS, Devanagari, Transliteration, Combined. The question text
// puts "\r" before the caption, and each box offers four buttons.
TEST(CloseQuestions, TextsButtonsAndOrderOfThePanes)
{
    Env e;
    FakeDocument doc;
    doc.title = "gita.itx";
    for (Pane p : AllPanes)
        doc.panes[p].modified = true;
    e.asker.answers = {Asker::No, Asker::No, Asker::No, Asker::No};
    EXPECT_TRUE(AskToSaveChanges(doc, e.env, {}));
    EXPECT_EQ(e.asker.texts(), (QStringList{"Do you want to save the ITRANS Text of\rgita.itx?",
                                            "Do you want to save the Devanagari Conversion of\rgita.itx?",
                                            "Do you want to save the Transliteration of\rgita.itx?",
                                            "Do you want to save the Combined Conversion of\rgita.itx?"}));
    for (const ScriptedAsker::Asked &a : e.asker.asked) {
        EXPECT_EQ(a.buttons, Asker::Yes | Asker::No | Asker::Cancel | Asker::NoToAll);
        EXPECT_EQ(a.kind, Asker::Kind::Question);
    }
    // Answers concern this document only: the next close asks again.
    e.asker.asked.clear();
    e.asker.answers = {Asker::NoToAll};
    // NoToAll ends the questions after a single box and is not remembered, so each close starts
    // asking again.
    EXPECT_TRUE(AskToSaveChanges(doc, e.env, {}));
    EXPECT_EQ(e.asker.asked.size(), 1);
}

// Yes on a modified pane without text opens no file dialog and moves on to the next pane's
// question.
TEST(CloseQuestions, AYesOnAModifiedPaneWithoutTextLetsTheQuestionsGoOn)
{
    Env e;
    FakeDocument doc;
    doc.panes[Pane::Itrans] = {true, false, {}};
    doc.panes[Pane::Combined].modified = true;
    e.asker.answers = {Asker::Yes, Asker::No};
    EXPECT_TRUE(AskToSaveChanges(doc, e.env, {}));
    EXPECT_EQ(e.asker.asked.size(), 2);
    EXPECT_TRUE(e.picker.requests.isEmpty());
}
