// The workbench's real entry with a document module and message boxes that
// print what reaches them: the program the two-process tests start.
#include "kaveltor/platform/Asker.hpp"
#include "DocumentSeam.hpp"
#include "Main.hpp"
#include "Startup.hpp"

#include <cstdio>

namespace {

// Each line is flushed at once, so a parent process reading the pipe sees it immediately instead
// of when the buffer fills.
void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class PrintingDocuments : public DocumentModule {
public:
    // No child window is made. Each document command only prints its name and argument, so the
    // launching test can tell which command arrived.
    ChildWindow *NewClick() override
    {
        say(QStringLiteral("NewClick"));
        return nullptr;
    }
    void OpenClick() override { say(QStringLiteral("OpenClick")); }
    void OpenFile(const QString &f) override { say(QStringLiteral("OpenFile ") + f); }
    void OpenFileNew(const QString &f) override { say(QStringLiteral("OpenFileNew ") + f); }
    void OpenRecentFile(const QString &f) override { say(QStringLiteral("OpenRecentFile ") + f); }
    void runAction(const QString &a) override { say(QStringLiteral("run ") + a); }
};

class PrintingAsker : public Asker {
public:
    // Newlines become spaces so each message stays on one printed line, and every message is
    // answered with Ok.
    int ask(Kind, const QString &text, int, int) override
    {
        say(QStringLiteral("message ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return Ok;
    }
    // Only the title is printed, and the answer is nullopt, which reads as a cancelled question.
    std::optional<QString> askText(const QString &title, const QString &, const QString &) override
    {
        say(QStringLiteral("question ") + title);
        return std::nullopt;
    }
};

} // namespace

int main(int argc, char **argv)
{
    PrintingDocuments documents;
    PrintingAsker asker;
    StartupHooks hooks;
    hooks.documents = &documents;
    hooks.asker = &asker;
    // This runs once the main form exists. It prints "window", and every later restoreRequested
    // signal prints "activate".
    hooks.created = [](TKaveltorForm &form) {
        QObject::connect(&form, &TKaveltorForm::restoreRequested, [] { say(QStringLiteral("activate")); });
        say(QStringLiteral("window"));
    };
    return runKaveltor(argc, argv, hooks);
}
