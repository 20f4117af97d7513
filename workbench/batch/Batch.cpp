#include "Batch.hpp"

#include "BatchComplete.hpp"
#include "BatchLogic.hpp"
#include "BatchOptions.hpp"
#include "DocumentHost.hpp"
#include "HelpSeam.hpp"
#include "SettingNames.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/WorkerPriority.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <set>

QPointer<TBatchForm> BatchForm;

namespace {

std::string toPath(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString fromPath(std::string_view path) { return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))); }

// The report list's pictures: 0 error, 1 saved, 2 stopped by the user.
QIcon reportIcon(int image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = image == kv::conversion::ReportError   ? QColor(0xC6, 0x28, 0x28)
                        : image == kv::conversion::ReportSaved ? QColor(0x2E, 0x7D, 0x32)
                                                               : QColor(0xEF, 0x8F, 0x00);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    if (image == kv::conversion::ReportStopped)
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    else
        p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (image == kv::conversion::ReportError) {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    } else if (image == kv::conversion::ReportSaved) {
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5);
        p.drawPath(tick);
    } else {
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(5, 5, 6, 6));
    }
    return QIcon(pixmap);
}

QGroupBox *radioGroup(const QString &objectName, const QString &title, const QStringList &items,
                      const QString &hint, QButtonGroup *&buttons, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    box->setToolTip(hint);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    buttons = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        radio->setObjectName(objectName + QString::number(i));
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

int itemIndex(const QButtonGroup *buttons) { return buttons->checkedId(); }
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
        r.folder = fromPath(request.InitialDir);
        r.fileName = fromPath(request.FileName);
        r.filter = entries.join(QStringLiteral(";;"));
        r.selectedFilter = request.FilterIndex - 1;
        return toPath(picker->saveFileAs(r).path);
    }

private:
    TBatchForm &form_;
};

TBatchForm *openBatchWindow(DocumentHost &host, const BatchDeps &deps)
{
    auto *form = new TBatchForm(host, deps);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // A single border and no border icons: no close box, no system menu.
    QMdiSubWindow *sub = host.mdiArea()->addSubWindow(
        form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setSystemMenu(nullptr);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    BatchForm = form;
    form->FormCreate();
    sub->setFixedSize(sub->sizeHint());
    sub->move(0, 0);
    sub->show();
    host.mdiArea()->setActiveSubWindow(sub);
    form->update();
    return form;
}

TBatchForm::TBatchForm(DocumentHost &host, const BatchDeps &deps, QWidget *parent)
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
    closing_ = true;
    // Only when the program goes away under a run: the thread is told to
    // stop and its steps are served until it has ended.
    *chkStop = true;
    while (thread_ && !thread_->isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

void TBatchForm::createControls()
{
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(10);

    // Source folder, its files and the batch list.
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(new QLabel(QStringLiteral("Source Folder:"), this));
    auto folderRow = [this](QLineEdit *&edit, QToolButton *&browse, const QString &name) {
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        edit = new QLineEdit(this);
        edit->setObjectName(name);
        browse = new QToolButton(this);
        browse->setObjectName(name + QStringLiteral("Browse"));
        browse->setText(QStringLiteral("..."));
        browse->setToolTip(QStringLiteral("Select Folder"));
        row->addWidget(edit, 1);
        row->addWidget(browse);
        QLineEdit *target = edit;
        connect(browse, &QToolButton::clicked, this, [this, target] { browseFolder(target); });
        return row;
    };
    left->addLayout(folderRow(stvSource1, browseSource_, QStringLiteral("stvSource1")));
    cmbFilter1 = new QComboBox(this);
    cmbFilter1->setObjectName(QStringLiteral("cmbFilter1"));
    for (const kv::batch::FileFilter &f : kv::batch::fileFilters())
        cmbFilter1->addItem(f.caption, f.mask);
    left->addWidget(cmbFilter1);
    filebox1 = new QListWidget(this);
    filebox1->setObjectName(QStringLiteral("filebox1"));
    filebox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(filebox1, 3);
    auto *listButtons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setToolTip(QStringLiteral("Add Selected Files to Batch for conversion."));
    btnRemove = new QPushButton(QStringLiteral("Remove"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setToolTip(QStringLiteral("Remove selected file from batch."));
    btnRemove->setEnabled(false);
    listButtons->addWidget(btnAdd);
    listButtons->addWidget(btnRemove);
    left->addLayout(listButtons);
    left->addWidget(new QLabel(QStringLiteral("Files to be converted:"), this));
    filebox2 = new QListWidget(this);
    filebox2->setObjectName(QStringLiteral("filebox2"));
    filebox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(filebox2, 2);
    top->addLayout(left, 34);

    // Destination and the choices.
    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(new QLabel(QStringLiteral("Destination Folder:"), this));
    middle->addLayout(folderRow(stvDestination1, browseDestination_, QStringLiteral("stvDestination1")));
    btnSameAsSource = new QPushButton(QStringLiteral("Same as Source"), this);
    btnSameAsSource->setObjectName(QStringLiteral("btnSameAsSource"));
    middle->addWidget(btnSameAsSource, 0, Qt::AlignLeft);
    RadioGroup1 = radioGroup(QStringLiteral("RadioGroup1"), QStringLiteral(" Convert to: "),
                             {QStringLiteral("Devanagari"), QStringLiteral("Transliteration"), QStringLiteral("Combined")},
                             QStringLiteral("Select whether you want the files converted to Devanagari or Transliteration."),
                             convertTo_, this);
    RadioGroup2 = radioGroup(QStringLiteral("RadioGroup2"), QStringLiteral(" Save as: "),
                             {QStringLiteral("Rich Text (.rtf)"), QStringLiteral("Web Page (.html)"),
                              QStringLiteral("Plain Text (.txt)")},
                             QStringLiteral("Select in which format to save the converted file."), saveAs_, this);
    RadioGroup3 = radioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("If destination file exists: "),
                             {QStringLiteral("Rename"), QStringLiteral("Prompt "), QStringLiteral("Overwrite ")},
                             QStringLiteral("Select what to do with destination file"), ifExists_, this);
    middle->addWidget(RadioGroup1);
    middle->addWidget(RadioGroup2);
    middle->addWidget(RadioGroup3);
    btnOptions = new QPushButton(QStringLiteral("Font Settings"), this);
    btnOptions->setObjectName(QStringLiteral("btnOptions"));
    btnOptions->setToolTip(QStringLiteral("Select which fonts to use"));
    middle->addWidget(btnOptions);
    middle->addStretch(1);
    top->addLayout(middle, 30);

    // Progress and the report.
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(new QLabel(QStringLiteral("Overall Progress:"), this));
    OverallBar = new QProgressBar(this);
    OverallBar->setObjectName(QStringLiteral("OverallBar"));
    FileBar = new QProgressBar(this);
    FileBar->setObjectName(QStringLiteral("FileBar"));
    for (QProgressBar *bar : {OverallBar, FileBar}) {
        bar->setTextVisible(false);
        bar->setMaximumHeight(16);
        bar->setRange(0, 100);
        bar->setValue(0);
        right->addWidget(bar);
    }
    lblFiles = new QLabel(this);
    lblFiles->setObjectName(QStringLiteral("lblFiles"));
    right->addWidget(lblFiles);
    right->addWidget(new QLabel(QStringLiteral("Converted Files:"), this));
    reportbox = new QListWidget(this);
    reportbox->setObjectName(QStringLiteral("reportbox"));
    reportbox->setIconSize(QSize(16, 16));
    reportbox->setSelectionMode(QAbstractItemView::NoSelection);
    // Rows of one height: an entry added (and scrolled to) does not make the
    // list measure every row again, which a run of thousands of files would
    // pay for at every file.
    reportbox->setUniformItemSizes(true);
    right->addWidget(reportbox, 1);
    btnStart = new QPushButton(QStringLiteral("Start Conversion"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setEnabled(false);
    btnStop = new QPushButton(QStringLiteral("Stop Conversion"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->hide();
    right->addWidget(btnStart);
    right->addWidget(btnStop);
    auto *closeRow = new QHBoxLayout;
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    btHelp->setToolTip(QStringLiteral("Click for more information about Batch Conversion"));
    connect(btHelp, &QPushButton::clicked, this, [this] { host_.showHelpContext(helpcontext::BatchConversion); });
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    closeRow->addWidget(btHelp);
    closeRow->addWidget(btnClose);
    right->addLayout(closeRow);
    top->addLayout(right, 36);

    watcher_ = new QFileSystemWatcher(this);

    connect(stvSource1, &QLineEdit::textChanged, this, &TBatchForm::stvSource1Change);
    connect(cmbFilter1, &QComboBox::currentIndexChanged, this, &TBatchForm::cmbFilter1Change);
    // A run that writes into the listed folder changes it with every file:
    // the list is read again once, when the run is over.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString &) {
        if (running_)
            relistPending_ = true;
        else
            cmbFilter1Change();
    });
    connect(btnAdd, &QPushButton::clicked, this, &TBatchForm::btnAddClick);
    connect(filebox1, &QListWidget::itemDoubleClicked, this, &TBatchForm::filebox1DblClick);
    connect(btnRemove, &QPushButton::clicked, this, &TBatchForm::btnRemoveClick);
    connect(btnSameAsSource, &QPushButton::clicked, this, &TBatchForm::btnSameAsSourceClick);
    connect(btnStart, &QPushButton::clicked, this, &TBatchForm::btnStartClick);
    connect(btnStop, &QPushButton::clicked, this, &TBatchForm::btnStopClick);
    connect(btnOptions, &QPushButton::clicked, this, &TBatchForm::btnOptionsClick);
    connect(btnClose, &QPushButton::clicked, this, &TBatchForm::btnCloseClick);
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

// ---------------------------------------------------------------- the run

void TBatchForm::btnStartClick()
{
    if (running_)
        return;
    btnStart->setEnabled(false);
    running_ = true;
    auto *thread = new kv::batch::TConvertThread(itemIndex(convertTo_), this, *this, chkStop);
    thread_ = thread;
    // The end notification is attached before the thread runs.
    connect(thread, &QThread::finished, this, &TBatchForm::questionfurther, Qt::QueuedConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    startWorker(*thread);
}

void TBatchForm::btnStopClick() { *chkStop = true; }

void TBatchForm::setInputsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnAdd, btnOptions, btnClose, RadioGroup1, RadioGroup2,
                                                      RadioGroup3, stvSource1, browseSource_, stvDestination1,
                                                      browseDestination_, btnSameAsSource, cmbFilter1})
        w->setEnabled(enabled);
}

kv::batch::BatchWindow::Start TBatchForm::BeginBatch()
{
    *chkStop = false;
    btnStart->hide();
    btnStop->show();
    setInputsEnabled(false);
    btnRemove->setEnabled(false);
    reportbox->clear();
    Start start;
    for (const QByteArray &entry : batchEntries())
        start.files.push_back(entry.toStdString());
    runFiles_ = start.files;
    OverallBar->setRange(0, int(start.files.size()));
    OverallBar->setValue(0);
    lblFiles->setText(kv::batch::runStartLabel(int(start.files.size())));
    start.destination = toPath(stvDestination1->text());
    start.saveOption = kv::conversion::SaveOption(std::max(0, itemIndex(saveAs_)));
    update();
    return start;
}

void TBatchForm::OpenSourceFile(int index, int count, const std::string &name)
{
    FileBar->setValue(0);
    lblFiles->setText(kv::batch::runFileLabel(index, count, fromPath(name)));
}

void TBatchForm::SetFileProgress(int percent) { FileBar->setValue(percent); }

kv::conversion::OutputNaming TBatchForm::Naming()
{
    kv::conversion::OutputNaming naming;
    naming.DestinationFolder = toPath(stvDestination1->text());
    naming.Option = kv::conversion::DestinationOption(std::max(0, itemIndex(ifExists_)));
    naming.Picker = savePicker_.get();
    return naming;
}

kv::conversion::SystemColorResolver TBatchForm::ColorResolver()
{
    // The window-text colour as it is now, as $00BBGGRR.
    const QRgb text = palette().color(QPalette::WindowText).rgb();
    const kv::conversion::Color bgr = kv::conversion::Color(qRed(text)) | kv::conversion::Color(qGreen(text)) << 8 |
                                      kv::conversion::Color(qBlue(text)) << 16;
    return [bgr](kv::conversion::Color c) { return c == kv::conversion::clWindowText ? bgr : c & 0xFFFFFFu; };
}

kv::conversion::ConversionOptions TBatchForm::Options() { return host_.conversionOptions(); }

void TBatchForm::ShowMessage(const std::string &text) { host_.asker().message(QString::fromStdString(text)); }

void TBatchForm::AddReport(const std::string &caption, int image)
{
    auto *item = new QListWidgetItem(reportIcon(image), fromPath(caption), reportbox);
    item->setData(Qt::UserRole, image);
    reportbox->scrollToItem(item);
}

void TBatchForm::StepOverall() { OverallBar->setValue(OverallBar->value() + 1); }

void TBatchForm::OutputWritten(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    if (char *real = ::realpath(folder.c_str(), nullptr)) {
        writtenOutputs_.insert(std::string(real) + '/' + path.substr(slash + 1));
        std::free(real);
    }
}

void TBatchForm::ReportUserStop(int index)
{
    const int count = int(runFiles_.size());
    for (int k = index; k < count; ++k) {
        const QString name = fromPath(kv::conversion::FileNamePart(runFiles_[std::size_t(k)]));
        lblFiles->setText(kv::batch::runFileLabel(k, count, name));
        AddReport(toPath(QStringLiteral("Userstop: ") + name + QStringLiteral(" !")), kv::conversion::ReportStopped);
        StepOverall();
    }
    btnStart->show();
    btnStop->hide();
}

void TBatchForm::endStep()
{
    filebox2->clear();
    btnStart->show();
    btnStart->setEnabled(false);
    btnStop->hide();
    setInputsEnabled(true);
}

void TBatchForm::FinishEnd()
{
    endStep();
    FileBar->setValue(FileBar->maximum());
}

void TBatchForm::StopEnd()
{
    endStep();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    OverallBar->setValue(0);
    FileBar->setValue(0);
}

void TBatchForm::questionfurther()
{
    if (closing_)
        return;
    const kv::batch::RunEnd end = thread_ ? thread_->End() : kv::batch::RunEnd::Failed;
    TBatchCompleteForm box(end == kv::batch::RunEnd::Failed ? TBatchCompleteForm::ErrorHeading
                                                        : TBatchCompleteForm::CompleteHeading,
                           window());
    const int result = box.exec();
    running_ = false;
    if (std::exchange(relistPending_, false))
        cmbFilter1Change();
    switch (result) {
    case 1: {
        // Only a folder that exists is opened.
        const QString folder = stvDestination1->text();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            deps_.openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
        emit runAnswered(result);
        btnCloseClick();
        return;
    }
    case 3:
        emit runAnswered(result);
        btnCloseClick();
        return;
    default:
        updateform3();
        emit runAnswered(2);
        return;
    }
}

void TBatchForm::updateform3()
{
    filebox2->clear();
    filebox1->clearSelection();
    btnStart->show();
    btnStart->setEnabled(false);
    btnAdd->setEnabled(true);
    btnStop->hide();
    setInputsEnabled(true);
    btnRemove->setEnabled(false);
    reportbox->clear();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    OverallBar->setValue(0);
    FileBar->setValue(0);
    lblFiles->clear();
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
    s.conversionType = std::max(0, itemIndex(convertTo_));
    s.saveOption = std::max(0, itemIndex(saveAs_));
    s.destinationOption = std::max(0, itemIndex(ifExists_));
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
