// The batch window: its creation, its settings, the file lists and its
// closing (the controls: BatchControls.cpp; a run: BatchRun.cpp).
#include "Batch.hpp"

#include "BatchLogic.hpp"
#include "BatchOptions.hpp"
#include "HostRoles.hpp"
#include "HelpSeam.hpp"
#include "SettingNames.hpp"

#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <cstdlib>
#include <set>

QPointer<TBatchForm> BatchForm;

namespace {

void setItemIndex(QButtonGroup *buttons, int index)
{
    if (QAbstractButton *b = buttons->button(index))
        b->setChecked(true);
}

} // namespace

// The save dialog of the "Prompt " choice, behind the writers' interface.
class TBatchForm::SavePicker final : public kv::conversion::FilePicker {
public:
    explicit SavePicker(TBatchForm &form) : form_(form) {}
    std::string PickSaveFile(const kv::conversion::SaveAsRequest &request) override
    {
        ::FilePicker *picker = form_.host_.filePicker();
        if (!picker)
            return {};
        // "Rich Text Format|.rtf|..." as the dialog's filter entries.
        const QStringList parts = QString::fromStdString(request.Filter).split(QLatin1Char('|'));
        QStringList entries;
        for (int i = 0; i + 1 < parts.size(); i += 2)
            entries.append(parts[i] + QStringLiteral(" (*") + parts[i + 1] + QLatin1Char(')'));
        ::FilePicker::Request r;
        r.title = QString::fromStdString(request.Title);
        r.folder = kv::batch::shownPath(request.InitialDir);
        r.fileName = kv::batch::shownPath(request.FileName);
        r.filter = entries.join(QStringLiteral(";;"));
        r.selectedFilter = request.FilterIndex - 1;
        return kv::batch::fileSystemPath(picker->saveFileAs(r).path);
    }

private:
    TBatchForm &form_;
};

// How the outputs are named: the destination, the "If destination file
// exists: " choice and the save dialog of its "Prompt " entry.
kv::conversion::OutputNaming TBatchForm::Naming()
{
    kv::conversion::OutputNaming naming;
    naming.DestinationFolder = kv::batch::fileSystemPath(stvDestination1->text());
    naming.Option = kv::conversion::DestinationOption(std::max(0, ifExists_->checkedId()));
    naming.Picker = savePicker_.get();
    return naming;
}

TBatchForm *openBatchWindow(ToolWindowHost &host, const BatchDeps &deps)
{
    auto *form = new TBatchForm(host, deps);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // A single border and no border icons: no close box, no system menu.
    QMdiSubWindow *sub = host.mdiArea()->addSubWindow(
        form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setSystemMenu(nullptr);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    BatchForm = form;
    // Quitting under a run: the run stops, and the program ends once its
    // thread has ended.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, [form] { form->stopAndWait(); });
    form->FormCreate();
    sub->setFixedSize(sub->sizeHint());
    sub->move(0, 0);
    sub->show();
    host.mdiArea()->setActiveSubWindow(sub);
    form->update();
    return form;
}

TBatchForm::TBatchForm(ToolWindowHost &host, const BatchDeps &deps, QWidget *parent)
    : QWidget(parent), host_(host), deps_(deps), savePicker_(std::make_unique<SavePicker>(*this))
{
    setObjectName(QStringLiteral("BatchForm"));
    setWindowTitle(QStringLiteral("Batch Conversion"));
    setFixedSize(711, 469);
    if (!deps_.openUrl)
        deps_.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    if (!deps_.pickFolder)
        deps_.pickFolder = [](QWidget *parent, const QString &title, const QString &start) {
            return QFileDialog::getExistingDirectory(parent, title, start);
        };
    createControls();
}

TBatchForm::~TBatchForm()
{
    // The program ends the run before it lets the window go (see
    // openBatchWindow); this is for any other owner.
    stopAndWait();
}

void TBatchForm::FormCreate()
{
    host_.takeOver({750, 570, false});
    BatchPersonalDir = deps_.documentsFolder;
    SettingsStore &store = host_.settings();
    const QString defaultDirectory = store.readString(names::DefaultDirectory, BatchPersonalDir);
    const kv::batch::BatchSettings s = kv::batch::readBatchSettings(store, defaultDirectory, BatchPersonalDir);
    setItemIndex(convertTo_, s.conversionType);
    setItemIndex(saveAs_, s.saveOption);
    setItemIndex(ifExists_, s.destinationOption);
    cmbFilter1->setCurrentIndex(0);
    stvSource1->setText(s.source);
    stvDestination1->setText(s.destination);
    stvSource1Change(); // also when the text was already that one
}

// ---------------------------------------------------------------- the lists

void TBatchForm::stvSource1Change() { cmbFilter1Change(); }

void TBatchForm::cmbFilter1Change()
{
    const QString folder = stvSource1->text();
    if (folder != shownFolder_) {
        if (!watcher_->directories().isEmpty())
            watcher_->removePaths(watcher_->directories());
        if (QFileInfo(folder).isDir())
            watcher_->addPath(folder);
    }
    // The files still there keep their selection when the folder is the same.
    std::set<QByteArray> selected;
    if (folder == shownFolder_) {
        for (QListWidgetItem *item : filebox1->selectedItems())
            selected.insert(item->data(Qt::UserRole).toByteArray());
    }
    shownFolder_ = folder;
    filebox1->clear();
    const QByteArray folderBytes = QFile::encodeName(folder);
    std::string realFolder;
    if (!writtenOutputs_.empty()) {
        if (char *real = ::realpath(folderBytes.constData(), nullptr)) {
            realFolder = real;
            std::free(real);
        }
    }
    for (const kv::batch::FolderEntry &entry : kv::batch::listFolderEntries(folder, cmbFilter1->currentData().toString())) {
        if (!realFolder.empty() && writtenOutputs_.count(realFolder + '/' + entry.bytes.toStdString()) > 0)
            continue;
        const QByteArray path = kv::batch::joinPath(folderBytes, entry.bytes);
        auto *item = new QListWidgetItem(entry.shown, filebox1);
        item->setData(Qt::UserRole, path);
        item->setSelected(selected.count(path) > 0);
    }
}

namespace {

// The file an entry of either list stands for, as the file system names it.
QByteArray entryPath(const QListWidgetItem *item)
{
    const QVariant bytes = item->data(Qt::UserRole);
    return bytes.isValid() ? bytes.toByteArray() : QFile::encodeName(item->text());
}

} // namespace

QList<QByteArray> TBatchForm::batchEntries() const
{
    QList<QByteArray> out;
    for (int i = 0; i < filebox2->count(); ++i)
        out.append(entryPath(filebox2->item(i)));
    return out;
}

void TBatchForm::appendSelectedFiles()
{
    for (int i = 0; i < filebox1->count(); ++i) {
        QListWidgetItem *source = filebox1->item(i);
        if (source->isSelected()) {
            auto *item = new QListWidgetItem(kv::batch::joinPath(shownFolder_, source->text()), filebox2);
            item->setData(Qt::UserRole, entryPath(source));
        }
    }
}

void TBatchForm::updateListButtons()
{
    const bool any = filebox2->count() > 0;
    btnRemove->setEnabled(any);
    btnStart->setEnabled(any);
}

void TBatchForm::btnAddClick()
{
    appendSelectedFiles();
    updateListButtons();
    lblFiles->setText(kv::batch::listCountLabel(filebox2->count()));
}

void TBatchForm::filebox1DblClick(QListWidgetItem *item)
{
    // During a run the batch list is the run's: a double click adds nothing.
    if (running_ || !item)
        return;
    if (!batchEntries().contains(entryPath(item)))
        appendSelectedFiles();
    updateListButtons();
}

void TBatchForm::btnRemoveClick()
{
    for (QListWidgetItem *item : filebox2->selectedItems())
        delete item;
    updateListButtons();
    lblFiles->setText(filebox2->count() > 0 ? kv::batch::listCountLabel(filebox2->count()) : QString());
}

void TBatchForm::btnSameAsSourceClick() { stvDestination1->setText(stvSource1->text()); }

void TBatchForm::browseFolder(QLineEdit *edit)
{
    const QString chosen = deps_.pickFolder(this, QStringLiteral("Select Folder"), edit->text());
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

// ---------------------------------------------------------------- options, closing

void TBatchForm::btnOptionsClick()
{
    TBatchOptionsForm dialog(*this);
    dialog.exec();
}

void TBatchForm::btnCloseClick()
{
    if (QWidget *frame = parentWidget(); qobject_cast<QMdiSubWindow *>(frame))
        frame->close();
    else
        close();
}

void TBatchForm::closeEvent(QCloseEvent *event)
{
    // Never during a run, nor while its completion box waits for an answer.
    if (running_ || closing_) {
        event->ignore();
        return;
    }
    closing_ = true;
    FormClose();
    event->accept();
}

void TBatchForm::FormClose()
{
    kv::batch::BatchSettings s;
    s.source = stvSource1->text();
    s.destination = stvDestination1->text();
    s.conversionType = std::max(0, convertTo_->checkedId());
    s.saveOption = std::max(0, saveAs_->checkedId());
    s.destinationOption = std::max(0, ifExists_->checkedId());
    kv::batch::writeBatchSettings(host_.settings(), s);
    host_.postChildClosed(0);
    host_.giveBack();
}

void TBatchForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        host_.showHelpContext(helpcontext::BatchConversion);
        return;
    }
    // Alt+F4 does not close the window.
    if (event->key() == Qt::Key_F4 && event->modifiers().testFlag(Qt::AltModifier)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
