/*
 * Shows one modal QFileDialog per request and returns the first selected path, or an empty string
 * when the dialog is cancelled or nothing was selected. openFile and saveFile both go through run
 * and differ only in the accept mode; open mode also limits the choice to files that already
 * exist.
 */
#include "FilePicker.hpp"

#include <QDir>
#include <QFileDialog>

namespace {

QString run(QWidget *parent, const FilePicker::Request &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A folder that does not exist is passed over, so the dialog keeps its own starting directory.
    if (!request.folder.isEmpty() && QDir(request.folder).exists())
        dialog.setDirectory(request.folder);
    if (!request.filter.isEmpty())
        dialog.setNameFilters(request.filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString DialogFilePicker::openFile(const Request &request) { return run(parent_, request, QFileDialog::AcceptOpen); }

QString DialogFilePicker::saveFile(const Request &request) { return run(parent_, request, QFileDialog::AcceptSave); }
