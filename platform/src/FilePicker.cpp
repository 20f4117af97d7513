#include "kaveltor/platform/FilePicker.hpp"

#include <QDir>
#include <QFileDialog>

namespace {

// The extension of a filter entry's first pattern: "Web Page (*.htm)" gives "htm".
QString filterSuffix(const QString &entry)
{
    const qsizetype star = entry.indexOf(QLatin1String("*."));
    if (star < 0)
        return {};
    qsizetype end = star + 2;
    while (end < entry.size() && entry[end].isLetterOrNumber())
        ++end;
    return entry.mid(star + 2, end - star - 2);
}

FilePicker::Choice run(QWidget *parent, const FilePicker::Request &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A folder that does not exist (the documents folder of a fresh home)
    // gives the home folder, not the working folder.
    dialog.setDirectory(!request.folder.isEmpty() && QDir(request.folder).exists() ? request.folder : QDir::homePath());
    if (!request.filter.isEmpty()) {
        const QStringList entries = request.filter.split(QStringLiteral(";;"));
        dialog.setNameFilters(entries);
        if (request.selectedFilter > 0 && request.selectedFilter < entries.size())
            dialog.selectNameFilter(entries[request.selectedFilter]);
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A name typed without extension takes that of the chosen file type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString &entry) {
        const QString suffix = filterSuffix(entry);
        dialog.setDefaultSuffix(suffix.isEmpty() ? request.defaultSuffix : suffix);
    });
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QStringList entries = dialog.nameFilters();
    return {dialog.selectedFiles().constFirst(), int(entries.indexOf(dialog.selectedNameFilter()))};
}

} // namespace

QString DialogFilePicker::openFile(const Request &request)
{
    return run(parent_, request, QFileDialog::AcceptOpen).path;
}

QString DialogFilePicker::saveFile(const Request &request)
{
    return run(parent_, request, QFileDialog::AcceptSave).path;
}

FilePicker::Choice DialogFilePicker::saveFileAs(const Request &request)
{
    return run(parent_, request, QFileDialog::AcceptSave);
}
