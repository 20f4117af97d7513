// The batch window's side of a run: its start and stop, the steps the batch
// thread runs on the window, the completion box and the way back to idle.
#include "Batch.hpp"

#include "BatchComplete.hpp"
#include "BatchLogic.hpp"
#include "HostRoles.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/WorkerPriority.hpp"
#include "kaveltor/platform/Workers.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include <cstdlib>

namespace {

// The report list's pictures: 0 error, 1 saved, 2 stopped by the user.
QIcon reportIcon(int image)
{
    // Paints a 16 by 16 transparent pixmap. The error value gets a red disc and the saved value a
    // green disc. Every other value gets orange, and only the stopped value takes the rounded
    // square; any other unknown value gets a disc.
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
    // The white round-capped pen draws the cross and the tick. The last branch fills a white
    // square instead, so it switches to a white brush and no pen.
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

} // namespace

// running_ stays set until questionfurther clears it after the completion box closes. So neither a
// second click nor one made while the box is open starts another thread.
void TBatchForm::btnStartClick()
{
    if (running_)
        return;
    btnStart->setEnabled(false);
    running_ = true;
    // The window is both the thread's context, so its steps run on this thread, and the
    // BatchWindow it calls. The checked conversion button's id becomes the conversion type, and
    // chkStop is shared as the stop request.
    auto *thread = new kv::batch::TConvertThread(convertTo_->checkedId(), this, *this, chkStop);
    thread_ = thread;
    // The end notification is attached before the thread runs.
    connect(thread, &QThread::finished, this, &TBatchForm::questionfurther, Qt::QueuedConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    startWorker(*thread);
}

// Only the shared flag is set. The worker reads it after each line and ends the run itself through
// ReportUserStop and StopEnd.
void TBatchForm::btnStopClick() { *chkStop = true; }

void TBatchForm::stopAndWait()
{
    if (!thread_)
        return;
    // The run's completion box is not asked for any more.
    closing_ = true;
    stopWorkersAndWait(*chkStop, {QPointer<QThread>(thread_.data())});
}

void TBatchForm::setInputsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnAdd, btnOptions, btnClose, RadioGroup1, RadioGroup2,
                                                      RadioGroup3, stvSource1, browseSource_, stvDestination1,
                                                      browseDestination_, btnSameAsSource, cmbFilter1})
        w->setEnabled(enabled);
}

// Runs on the window's thread as the worker's first step. Clearing the flag first keeps an earlier
// stop from ending the new run. runFiles_ keeps the list so ReportUserStop can name the files
// never reached. With 5 files the overall bar runs from 0 to 5 and the label reads "Files to
// convert: 5".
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
    start.destination = kv::batch::fileSystemPath(stvDestination1->text());
    // checkedId() is -1 when no button is checked, which is clamped to the first save option.
    start.saveOption = kv::conversion::SaveOption(std::max(0, saveAs_->checkedId()));
    update();
    return start;
}

void TBatchForm::OpenSourceFile(int index, int count, const std::string &name)
{
    FileBar->setValue(0);
    lblFiles->setText(kv::batch::runFileLabel(index, count, kv::batch::shownPath(name)));
}

void TBatchForm::SetFileProgress(int percent) { FileBar->setValue(percent); }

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
    auto *item = new QListWidgetItem(reportIcon(image), kv::batch::shownPath(caption), reportbox);
    item->setData(Qt::UserRole, image);
    reportbox->scrollToItem(item);
}

void TBatchForm::StepOverall() { OverallBar->setValue(OverallBar->value() + 1); }

// "out/a.rtf" splits into folder "out/" and name "a.rtf". With no slash the folder is "." and npos
// + 1 wraps to 0, so the whole path is the name. If realpath fails, nothing is recorded.
void TBatchForm::OutputWritten(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    if (char *real = ::realpath(folder.c_str(), nullptr)) {
        writtenOutputs_.insert(std::string(real) + '/' + path.substr(slash + 1));
        std::free(real);
    }
}

// Reports the stopped file and every later one as stopped, one bar step each, so the overall bar
// still reaches its end. With 5 files stopped at index 2, three entries are added and the label
// ends at "File 5 of 5".
void TBatchForm::ReportUserStop(int index)
{
    const int count = int(runFiles_.size());
    for (int k = index; k < count; ++k) {
        const QString name = kv::batch::shownPath(kv::conversion::FileNamePart(runFiles_[std::size_t(k)]));
        lblFiles->setText(kv::batch::runFileLabel(k, count, name));
        AddReport(kv::batch::fileSystemPath(QStringLiteral("Userstop: ") + name + QStringLiteral(" !")), kv::conversion::ReportStopped);
        StepOverall();
    }
    btnStart->show();
    btnStop->hide();
}

// Shared tail of FinishEnd and StopEnd. Start is shown again but left disabled, and the inputs
// locked by BeginBatch come back.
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
    // Override cursors stack, so each one is popped until none remains.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    OverallBar->setValue(0);
    FileBar->setValue(0);
}

void TBatchForm::questionfurther()
{
    if (closing_)
        return;
    // A thread already gone counts as a failed run and gets the error heading.
    const kv::batch::RunEnd end = thread_ ? thread_->End() : kv::batch::RunEnd::Failed;
    TBatchCompleteForm box(end == kv::batch::RunEnd::Failed ? TBatchCompleteForm::ErrorHeading
                                                        : TBatchCompleteForm::CompleteHeading,
                           window());
    const int result = box.exec();
    // Cleared only after the modal box returns, so no run can start while it is open. A relist
    // held back during the run happens once, here.
    running_ = false;
    if (std::exchange(relistPending_, false))
        cmbFilter1Change();
    switch (result) {
    // Answer 1 opens the destination folder when it exists and closes the window. Answer 3 only
    // closes it. Every other answer resets the form and is passed on as 2.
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

// Returns the window to idle for another run: source selection, file and report lists, bars and
// label all cleared.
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
