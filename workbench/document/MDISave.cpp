// The document window's saving and closing: the panes as the save logic
// sees them, the eight save actions, the close questions and the clean-up
// after the last document.
#include "MDI.hpp"

#include "DocumentHost.hpp"
#include "CommandNames.hpp"
#include "ConversionDriver.hpp"
#include "TableSeam.hpp"
#include "kaveltor/platform/Ribbon.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

using kv::document::SaveEnvironment;

// ---------------------------------------------------------------- panes

// The output panes follow the ITRANS pane in the order of their tabs.
RichPane *TChildForm::paneOf(Pane pane) const
{
    return pane == Pane::Itrans ? ItransMemo : outputPane(static_cast<ViewKind>(int(pane) - 1));
}

// Each pane's file label and format holder, in pane order; the ITRANS pane
// has no format holder: it is always plain text.
namespace {
constexpr std::array<QString TChildForm::*, 4> FileLabels{&TChildForm::lblItransFileName, &TChildForm::lblDevFileName,
                                                          &TChildForm::lblRomanFileName, &TChildForm::lblCombFileName};
constexpr std::array<int TChildForm::*, 4> FormatHolders{nullptr, &TChildForm::devsaveoption,
                                                         &TChildForm::transsaveoption, &TChildForm::combsaveoption};
} // namespace

QString &TChildForm::fileLabel(Pane pane) { return this->*FileLabels[std::size_t(pane)]; }

int *TChildForm::formatHolder(Pane pane)
{
    int TChildForm::*holder = FormatHolders[std::size_t(pane)];
    return holder ? &(this->*holder) : nullptr;
}

QString TChildForm::caption() const { return windowTitle(); }

void TChildForm::setCaption(const QString &text)
{
    setWindowTitle(text);
    if (host() && host()->activeChild() && host()->activeChild()->widget() == this) {
        host()->setDocumentCaption(text);
        setStatus(0, QStringLiteral("File: ") + text.trimmed());
    }
}

bool TChildForm::isModified(Pane pane) const { return paneOf(pane)->isModified(); }
void TChildForm::setModified(Pane pane, bool modified) { paneOf(pane)->setModified(modified); }
bool TChildForm::hasText(Pane pane) const { return PaneHasText(paneOf(pane)); }

QString TChildForm::fileName(Pane pane) const { return const_cast<TChildForm *>(this)->fileLabel(pane); }

SaveFormat TChildForm::fileFormat(Pane pane) const
{
    const int *holder = const_cast<TChildForm *>(this)->formatHolder(pane);
    if (!holder || *holder < 0 || *holder > 2)
        return holder ? SaveFormat::Rtf : SaveFormat::Text;
    return SaveFormat(*holder);
}

void TChildForm::setFile(Pane pane, const QString &path, SaveFormat format)
{
    fileLabel(pane) = path;
    if (int *holder = formatHolder(pane))
        *holder = int(format);
}

bool TChildForm::writePane(Pane pane, const QString &path, SaveFormat format)
{
    static constexpr RichPane::FileFormat byFormat[3] = {RichPane::FileFormat::Rtf, RichPane::FileFormat::Html,
                                                         RichPane::FileFormat::Text};
    // The ITRANS text is written as it stands, one line per paragraph.
    const RichPane::FileFormat how = pane == Pane::Itrans ? RichPane::FileFormat::Text : byFormat[int(format)];
    return paneOf(pane)->saveToFile(path, how);
}

// ---------------------------------------------------------------- saving

SaveEnvironment TChildForm::saveEnvironment()
{
    SaveEnvironment env;
    DocumentHost *h = host();
    if (!h)
        return env;
    env.store = &h->settings();
    env.asker = &h->asker();
    env.picker = h->filePicker();
    for (Pane pane : AllPanes)
        env.folders[std::size_t(pane)] = h->saveFolder(pane);
    env.dohistory = [self = QPointer<TChildForm>(this)](const QString &path) {
        if (self && self->host())
            self->host()->dohistory(path);
    };
    return env;
}

SaveOutcome TChildForm::runSaveAction(const QString &actionName)
{
    SaveEnvironment env = saveEnvironment();
    if (!env.store || !env.picker)
        return SaveOutcome::NothingToSave;
    for (Pane pane : AllPanes) {
        if (actionName == paneAction(pane, "Save"))
            return savePane(*this, pane, env);
        if (actionName == paneAction(pane, "SaveAs"))
            return saveAsPane(*this, pane, env);
    }
    return SaveOutcome::NothingToSave;
}

// ---------------------------------------------------------------- closing

bool TChildForm::FormCloseQuery()
{
    QWidget *frame = parentWidget() ? parentWidget() : this;
    if (frame->isHidden())
        frame->show();
    frame->raise();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    driver->chkStop = true;
    SaveEnvironment env = saveEnvironment();
    if (!env.store || !env.asker || !env.picker)
        return true;
    return AskToSaveChanges(*this, env, [self = QPointer<TChildForm>(this)] {
        if (self && self->host())
            self->host()->postChildClosed(0);
    });
}

bool TChildForm::CloseQuery() { return FormCloseQuery(); }

void TChildForm::CloseItransClick()
{
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

void TChildForm::CloseAllItransClick()
{
    if (host())
        host()->closeAllChildren();
}

void TChildForm::closeEvent(QCloseEvent *event)
{
    // A window whose release waits for its view threads has answered its
    // questions already.
    if (!ReleasePending && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    driver->chkStop = true;
    if (driver->ActiveViewThreads > 0) {
        // Released when the last view thread of the run has ended; until
        // then the window is out of sight and counts as closed.
        ReleasePending = true;
        driver->RestartRequested = false;
        event->ignore();
        if (parentWidget())
            parentWidget()->hide();
        else
            hide();
        FormClose();
        return;
    }
    event->accept();
    if (!ReleasePending)
        FormClose();
}

void TChildForm::FormClose()
{
    DocumentHost *h = host();
    if (!h)
        return;
    for (QMdiSubWindow *sub : h->childWindows()) {
        if (sub != parentWidget() && sub->widget() != this)
            return; // another child window remains
    }
    h->noDocumentLeft();
    emit TableSignals::instance().lastDocumentClosed();
}
