// The document window's saving and closing: the panes as the save logic
// sees them, the eight save actions, the close questions and the clean-up
// after the last document.
#include "MDI.hpp"

#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/Ribbon.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

// ---------------------------------------------------------------- panes

// The output panes follow the ITRANS pane in the order of their tabs.
RichPane *TChildForm::paneOf(Pane pane) const
{
    return pane == Pane::Itrans ? ItransMemo : outputPane(static_cast<ViewKind>(int(pane) - 1));
}

QString &TChildForm::fileLabel(Pane pane)
{
    switch (pane) {
    case Pane::Itrans: return lblItransFileName;
    case Pane::Devanagari: return lblDevFileName;
    case Pane::Transliteration: return lblRomanFileName;
    case Pane::Combined: return lblCombFileName;
    }
    return lblItransFileName;
}

// The ITRANS pane has no format holder: it is always plain text.
int *TChildForm::formatHolder(Pane pane)
{
    switch (pane) {
    case Pane::Itrans: return nullptr;
    case Pane::Devanagari: return &devsaveoption;
    case Pane::Transliteration: return &transsaveoption;
    case Pane::Combined: return &combsaveoption;
    }
    return nullptr;
}

QString TChildForm::caption() const { return windowTitle(); }

void TChildForm::setCaption(const QString &text)
{
    setWindowTitle(text);
    if (host() && host()->activeChild() && host()->activeChild()->widget() == this) {
        if (host()->ribbon())
            host()->ribbon()->setCaption(text);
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
    TKaveltorForm *form = host();
    if (!form)
        return env;
    env.store = &form->SettingsRegistry();
    env.asker = &form->asker();
    env.picker = form->filePicker();
    env.folders = {&form->ItransDirectory, &form->DevanagariDirectory, &form->TransliterationDirectory,
                   &form->CombinedDirectory};
    env.dohistory = [form = QPointer<TKaveltorForm>(form)](const QString &path) {
        if (form)
            form->dohistory(path);
    };
    return env;
}

SaveOutcome TChildForm::runSaveAction(const QString &actionName)
{
    SaveEnvironment env = saveEnvironment();
    if (!env.store || !env.picker)
        return SaveOutcome::NothingToSave;
    for (Pane pane : AllPanes) {
        const PaneSaveSpec &spec = paneSaveSpec(pane);
        if (actionName == spec.saveAction)
            return savePane(*this, pane, env);
        if (actionName == spec.saveAsAction)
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
    QPointer<TKaveltorForm> form(host());
    return AskToSaveChanges(*this, env, [form] {
        if (form)
            form->postChildClosed(0);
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
    TKaveltorForm *form = host();
    if (!form)
        return;
    for (QMdiSubWindow *sub : form->childWindows()) {
        if (sub != parentWidget() && sub->widget() != this)
            return; // another child window remains
    }
    for (const char *name : {"btConvert", "btClose", "btItransSave", "btDevanagariSave", "btTransliterationSave",
                             "btCombinedSave", "btPaste", "btInsertChar", "rbtClose", "rbtCloseAll", "rbtTile",
                             "rbtWindows", "rbtCascade", "rbtSave", "rbtPaste", "rbtInsertChar", "rbtColors",
                             "rbtFonts"}) {
        if (QAction *a = form->command(QLatin1String(name)))
            a->setEnabled(false);
    }
    for (const char *name : {"cmbFont", "cmbFontSize", "rcmbFont", "rcmbFontSize", "rbtWindowLayout"}) {
        if (auto *w = form->findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(false);
    }
    if (QToolBar *bar = form->toolbar(QStringLiteral("formatbar")))
        bar->setEnabled(true);
    for (int k = 0; k < 3; ++k)
        setStatus(k, QString());
    if (TableForm && TableForm->isVisible())
        TableForm->close();
    if (form->ribbon())
        form->ribbon()->setCaption(QString());
}
