#include "Documents.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "CommandNames.hpp"
#include "ConversionDriver.hpp"
#include "DocumentHost.hpp"
#include "LayoutLogic.hpp"
#include "MDI.hpp"
#include "SettingNames.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/atomicfile.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>

#include <memory>
#include <optional>
#include <stdexcept>

QPointer<TChildForm> ChildForm;

using kv::document::newWindowPlace;

MdiDocuments::MdiDocuments() = default;

MdiDocuments::~MdiDocuments() = default;

void MdiDocuments::attach(DocumentHost *host)
{
    form_ = host;
    // The main window's shared style sheets (the font menus change them).
    itransStyle_ = host->itransStyle() ? host->itransStyle() : kv::richtext::StyleSheet::makeItransMemoStyle(this);
    comboStyle_ = host->outputStyle() ? host->outputStyle() : kv::richtext::StyleSheet::makeComboMemoStyle(this);
    dataModule_ = new TDataModule1(this);
    dataModule_->activeDocument = [this] { return activeDocument(); };
    // The save actions run the document's Save or Save As of their pane; an
    // action does not run again from within its own run (a save question
    // while it is saving).
    dataModule_->setSaveHandler([running = std::make_shared<QSet<QString>>()](const QString &name, TChildForm *doc) {
        if (!doc || running->contains(name))
            return;
        running->insert(name);
        doc->runSaveAction(name);
        running->remove(name);
    });
    // The document keys act on the active document wherever the focus is
    // in the main window, in either toolbar system: a click on the bars or
    // the ribbon leaves them working, and Esc reaches the Stop button of a
    // run that has disabled or hidden the panes. They are off while no
    // document is active (the other child windows keep their own keys).
    QList<QShortcut *> keys;
    for (int key : {int(Qt::Key_F2), int(Qt::Key_F4), int(Qt::Key_F5), int(Qt::Key_F6), int(Qt::Key_F7),
                    int(Qt::Key_Escape)}) {
        auto *s = new QShortcut(QKeySequence(key), host->mdiArea());
        s->setContext(Qt::WindowShortcut);
        s->setEnabled(false);
        connect(s, &QShortcut::activated, this, [this, key] {
            if (TChildForm *doc = activeDocument())
                doc->FormKeyDown(key);
        });
        keys.append(s);
    }
    // So do Find, Replace, the font styles, Undo and Redo.
    host->mdiArea()->addActions(dataModule_->documentKeyActions());
    connect(host->mdiArea(), &QMdiArea::subWindowActivated, this, [this, keys](QMdiSubWindow *sub) {
        auto *doc = sub ? qobject_cast<TChildForm *>(sub->widget()) : nullptr;
        if (doc)
            doc->FormActivate();
        // (The area tells no window while the main window is inactive; its
        // current document stays the one the keys act on.)
        for (QShortcut *s : keys)
            s->setEnabled(activeDocument() != nullptr);
        dataModule_->updateEnabled();
    });
    // The main window's commands of the actions that follow the focused
    // pane show their state; the focus moving between panes changes it.
    dataModule_->showState = [this](const QString &name, bool enabled, bool checked) {
        if (form_)
            form_->showActionState(name, enabled, checked);
    };
    connect(qApp, &QApplication::focusChanged, dataModule_, &TDataModule1::schedulePaneActions);
    dataModule_->updateEnabled();
    // Quitting with runs going: every run stops, and the program ends once
    // their threads have finished their current line.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { stopAllViewThreads(); });
}

TChildForm *MdiDocuments::activeDocument() const
{
    if (!form_)
        return nullptr;
    QMdiSubWindow *sub = form_->activeChild();
    return sub ? qobject_cast<TChildForm *>(sub->widget()) : nullptr;
}

QString MdiDocuments::freeComponentName() const
{
    QSet<QString> taken;
    for (QMdiSubWindow *sub : form_->mdiArea()->subWindowList())
        if (sub->widget())
            taken.insert(sub->widget()->objectName());
    const QString base = QStringLiteral("ChildForm");
    if (!taken.contains(base))
        return base;
    for (int n = 2;; ++n) {
        const QString name = base + QLatin1Char('_') + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

TChildForm *MdiDocuments::NewClick()
{
    if (!form_)
        return nullptr;
    SettingsStore &store = form_->settings();
    QMdiSubWindow *before = form_->activeChild();
    const bool maximized = before && before->isMaximized();

    auto *doc = new TChildForm(form_, dataModule_, itransStyle_, comboStyle_);
    doc->setObjectName(freeComponentName());
    doc->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = form_->mdiArea()->addSubWindow(doc);
    ChildForm = doc;
    doc->FormCreate();
    if (maximized) {
        sub->showMaximized();
    } else {
        // 600 x 400, cascading inside the visible workspace.
        int shown = 0;
        for (QMdiSubWindow *other : form_->mdiArea()->subWindowList())
            shown += other != sub && other->isVisible() && !other->isMinimized();
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->setGeometry(newWindowPlace(form_->mdiArea()->viewport()->size(), QSize(600, 400), shown, step));
        sub->show();
    }
    form_->mdiArea()->setActiveSubWindow(sub);

    for (Pane pane : AllPanes)
        doc->setEditorBackground(pane, form_->backgroundColour(pane));

    const QString caption = QStringLiteral("NewFile") + QString::number(form_->nextNewFileNumber());
    doc->setWindowTitle(caption);
    form_->setDocumentCaption(caption);
    doc->lblwinratio = kv::document::NewDocumentRatio;
    if (store.boolOrDefault(names::ConversionTiled, false))
        doc->LayoutTiled();
    else
        doc->LayoutTabbed();
    if (store.boolOrDefault(kv::document::ItransBottomValue, false))
        doc->LayoutItransBottom();
    else
        doc->LayoutItransTop();
    form_->syncWindowLayoutGroup();
    doc->ItransMemo->setFocus();
    doc->ItransMemoEnter();
    doc->showStatusCreated();
    form_->setNextNewFileNumber(form_->nextNewFileNumber() + 1);
    return doc;
}

bool MdiDocuments::alreadyOpen(const QString &name) const
{
    for (QMdiSubWindow *sub : form_->childWindows()) {
        if (sub->windowTitle() == name)
            return true;
    }
    return false;
}

void MdiDocuments::openInto(const QString &path, Opener opener)
{
    const QString name = QFileInfo(path).fileName();
    const bool testOpen = opener == Opener::File || (opener == Opener::Dialog && !form_->childWindows().isEmpty());
    if (testOpen && alreadyOpen(name)) {
        form_->asker().message(QStringLiteral("Could not open ") + name + QStringLiteral(" !\r\n") +
                               (opener == Opener::Dialog ? QStringLiteral("File already open!")
                                                         : QStringLiteral("File already open !")));
        return;
    }
    TChildForm *doc = NewClick();
    if (!doc)
        return;
    const bool kindTest = opener == Opener::Startup || opener == Opener::Recent;
    if (kindTest && !doc->objectName().startsWith(QLatin1String("Child")))
        return;
    bool readOnly = false;
    try {
        auto naming = [&] {
            const QFileInfo info(path);
            if (!info.exists() || !info.isFile())
                throw std::runtime_error("no such file");
            // The read-only attribute: the owner may not write.
            readOnly = !info.permissions().testFlag(QFileDevice::WriteOwner);
            const QString caption =
                readOnly ? QStringLiteral("NewFile") + QString::number(form_->nextNewFileNumber() - 1) : name;
            doc->setWindowTitle(caption);
            form_->setDocumentCaption(caption);
            if (!readOnly) {
                doc->lblItransFileName = path;
                form_->dohistory(path);
            }
        };
        auto loading = [&] {
            // Only a regular file; anything else (a folder, a FIFO, a
            // device) is refused without waiting on it.
            std::string bytes;
            if (!kv::richtext::readFileBytes(QFile::encodeName(path).toStdString(), bytes))
                throw std::runtime_error("cannot read");
            doc->ItransMemo->loadPlainText(bytes);
            doc->ItransMemoChanging(); // loading is a change of the ITRANS text
            doc->ItransMemo->moveCursor(QTextCursor::Start);
            doc->ItransMemo->scrollToItem(0);
        };
        if (opener == Opener::Dialog) {
            loading();
            naming();
        } else {
            naming();
            loading();
        }
        if (opener != Opener::Dialog || !readOnly)
            doc->ItransMemo->setModified(false);
        else
            doc->ItransMemo->setModified(true);
        doc->showStatusCreated();
    } catch (const std::exception &) {
        // A recent file is reported by its whole path.
        form_->asker().message(QStringLiteral("Could not open ") + (opener == Opener::Recent ? path : name) +
                               QStringLiteral(" !"));
        if (doc->parentWidget())
            doc->parentWidget()->close();
    }
}

void MdiDocuments::OpenClick()
{
    if (!form_ || !form_->filePicker())
        return;
    FilePicker::Request request;
    request.folder = form_->openFolder();
    request.filter = QStringLiteral("Plain Text File (*.txt *.itx);;All Files (*)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = form_->filePicker()->openFile(request);
    if (path.isEmpty())
        return;
    form_->setOpenFolder(QFileInfo(path).absolutePath());
    form_->settings().writeString(names::OpenDirectory, form_->openFolder());
    openInto(path, Opener::Dialog);
}

void MdiDocuments::OpenFile(const QString &fileName)
{
    if (form_)
        openInto(fileName, Opener::File);
}

void MdiDocuments::OpenFileNew(const QString &firstArgument)
{
    if (!form_)
        return;
    if (firstArgument.isEmpty())
        NewClick();
    else
        openInto(firstArgument, Opener::Startup);
}

void MdiDocuments::OpenRecentFile(const QString &path)
{
    if (form_)
        openInto(path, Opener::Recent);
}

void MdiDocuments::runAction(const QString &actionName)
{
    TChildForm *doc = activeDocument();
    if (!doc)
        return;
    if (actionName == QLatin1String(docaction::btConvertClick))
        ConvertStart(doc);
    else if (dataModule_)
        dataModule_->run(actionName, doc);
}

bool MdiDocuments::setFocusedFont(const std::optional<QString> &family, std::optional<int> size)
{
    return dataModule_ && dataModule_->setFocusedFont(activeDocument(), family, size);
}

void MdiDocuments::hostClosing()
{
    if (!form_)
        return;
    for (QMdiSubWindow *sub : form_->mdiArea()->subWindowList()) {
        if (auto *doc = qobject_cast<TChildForm *>(sub->widget()))
            doc->detachHost();
    }
    form_ = nullptr;
}
