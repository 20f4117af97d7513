/*
 * Carries out Save, Save As and the close questions over a DocumentPanes and a SaveEnvironment.
 * savePane hands a pane with no file of its own to saveAsPane. Both write through writeOrReport,
 * which passes the pane's write result to reportWrite on the environment's asker, and only a Saved
 * outcome clears the pane's modified flag. saveAsPane gets its path from chooseSaveFile. For an
 * output pane it takes the format from the dialog's filter index or the path's suffix; for the
 * ITRANS pane it also renames the document and calls dohistory. AskToSaveChanges builds one
 * question-and-save pair per pane and lets askSaveQuestions drive them.
 */
#include "SaveLogic.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "SettingNames.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QFileInfo>

namespace kv::document {


QString saveFilter(Pane pane)
{
    // The ITRANS filter has two entries. chosenFormat turns the index of the chosen output entry
    // straight into a SaveFormat, so the three output entries must stay in the order of that
    // enumeration.
    if (pane == Pane::Itrans)
        return QStringLiteral("Plain Text (*.txt *.itx);;All Files (*)");
    return QStringLiteral("Rich Text Format (*.rtf);;Web Page (*.htm);;Plain Text (*.txt)");
}

QString formatExtension(SaveFormat format)
{
    switch (format) {
    case SaveFormat::Rtf: return QStringLiteral("rtf");
    case SaveFormat::Html: return QStringLiteral("htm");
    case SaveFormat::Text: return QStringLiteral("txt");
    }
    // Reached only for a value outside the three enumerators; such a value is saved with "rtf".
    return QStringLiteral("rtf");
}

QString defaultExtension(Pane pane) { return formatExtension(pane == Pane::Itrans ? SaveFormat::Text : SaveFormat::Rtf); }

SaveFormat chosenFormat(int filterIndex, const QString &path)
{
    // An index outside 0 to 2, such as -1, means the dialog named no entry, so the suffix decides:
    // "Page.HTML" gives "html" and so Html, and "notes" with no suffix gives Rtf.
    if (filterIndex >= 0 && filterIndex <= 2)
        return SaveFormat(filterIndex);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return SaveFormat::Html;
    if (suffix == QLatin1String("txt"))
        return SaveFormat::Text;
    return SaveFormat::Rtf;
}

namespace {

// The name without folder; both separators count, since a caption or a
// stored path may come from either kind of system.
QString withoutFolder(const QString &path)
{
    // lastIndexOf gives -1 for a missing separator. With neither separator present the maximum is
    // -1 and mid(0) keeps the whole string; for "C:\a/b\c.txt" the cut falls at the last backslash
    // and leaves "c.txt".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

QString proposedSaveName(const QString &caption, const QString &ownFile)
{
    // An empty ownFile falls back to the caption. The cut is at the first full stop, so a name
    // starting with one, such as ".itx", gives an empty proposal.
    QString name = withoutFolder(ownFile.isEmpty() ? caption : ownFile);
    const qsizetype stop = name.indexOf(u'.');
    if (stop >= 0)
        name.truncate(stop);
    return name;
}

QString saveQuestion(Pane pane, const QString &caption)
{
    return QLatin1String(paneFacts(pane).saveQuestion) + u'\r' + caption + u'?';
}

namespace {

SaveOutcome writeOrReport(DocumentPanes &doc, Pane pane, const QString &path, SaveFormat format,
                          SaveEnvironment &env)
{
    // reportWrite turns writePane's true or false into the SaveOutcome, using the asker.
    return reportWrite(*env.asker, doc.writePane(pane, path, format));
}

} // namespace

SaveOutcome savePane(DocumentPanes &doc, Pane pane, SaveEnvironment &env)
{
    // An unmodified pane returns NothingToSave before its file is looked at, so Save on a clean
    // pane never opens a dialog.
    if (!doc.isModified(pane) || !doc.hasText(pane))
        return SaveOutcome::NothingToSave;
    const QString path = doc.fileName(pane);
    // Never saved: the pane's Save As dialog runs instead, and its outcome is returned unchanged.
    if (path.isEmpty())
        return saveAsPane(doc, pane, env);
    // The ITRANS pane is written as text whatever format its file record holds.
    const SaveFormat format = pane == Pane::Itrans ? SaveFormat::Text : doc.fileFormat(pane);
    const SaveOutcome outcome = writeOrReport(doc, pane, path, format, env);
    // After a failed write the pane stays modified, so the close questions still ask about it.
    if (outcome == SaveOutcome::Saved)
        doc.setModified(pane, false);
    return outcome;
}

SaveOutcome saveAsPane(DocumentPanes &doc, Pane pane, SaveEnvironment &env)
{
    if (!doc.hasText(pane))
        return SaveOutcome::NothingToSave;
    FilePicker::Request request;
    request.title = QLatin1String(paneFacts(pane).saveDialogTitle);
    request.filter = saveFilter(pane);
    request.defaultSuffix = defaultExtension(pane);
    // The ITRANS pane passes no file of its own, so its proposal always comes from the caption; an
    // output pane proposes its own file's name when it has one.
    request.fileName =
        proposedSaveName(doc.caption(), pane == Pane::Itrans ? QString() : doc.fileName(pane));
    // The folder slot is picked by int(pane), so the folders array must be in the same order as
    // the Pane enumerators.
    const std::optional<FilePicker::Choice> chosen = chooseSaveFile(
        *env.picker, *env.store, request, *env.folders[int(pane)], QLatin1String(paneFacts(pane).folderValue));
    if (!chosen)
        return SaveOutcome::Cancelled;
    const FilePicker::Choice &choice = *chosen;

    const SaveFormat format = pane == Pane::Itrans ? SaveFormat::Text : chosenFormat(choice.filterIndex, choice.path);
    const SaveOutcome outcome = writeOrReport(doc, pane, choice.path, format, env);
    // On a failed write the pane's file, format, caption and modified flag all stay as they were.
    if (outcome != SaveOutcome::Saved)
        return outcome;
    // The file and format are recorded before the caption changes, and the modified flag is
    // cleared last, only after a successful write.
    doc.setFile(pane, choice.path, format);
    if (pane == Pane::Itrans) {
        doc.setCaption(withoutFolder(choice.path));
        if (env.dohistory)
            env.dohistory(choice.path);
    }
    doc.setModified(pane, false);
    return outcome;
}

bool AskToSaveChanges(DocumentPanes &doc, SaveEnvironment &env, const std::function<void()> &childClosed)
{
    std::vector<SaveQuestion> questions;
    for (Pane pane : AllPanes) {
        // The question is built only when askSaveQuestions reaches this pane. It reads the
        // modified flag and caption at that moment, so a caption changed by an earlier ITRANS Save
        // As shows in the later questions.
        questions.push_back({[&doc, pane]() -> std::optional<QString> {
                                 if (!doc.isModified(pane))
                                     return std::nullopt;
                                 return saveQuestion(pane, doc.caption());
                             },
                             [&doc, &env, pane] {
                                 // The same choice as savePane makes on an empty file name; it is
                                 // made here explicitly because savePane would return
                                 // NothingToSave for a pane that holds no text.
                                 return doc.fileName(pane).isEmpty() ? saveAsPane(doc, pane, env)
                                                                     : savePane(doc, pane, env);
                             }});
    }
    const bool mayClose = askSaveQuestions(*env.asker, questions);
    // The main window is told whether the answers let the window close or keep it open.
    if (childClosed)
        childClosed();
    return mayClose;
}

} // namespace kv::document
