#include "Documents.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "MainSettings.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "LayoutLogic.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "StyleLogic.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <memory>
#include <stdexcept>

namespace {

const QString kConversionTiled = QStringLiteral("Conversion Tiled");

} // namespace

MdiDocuments::MdiDocuments() = default;

MdiDocuments::~MdiDocuments() = default;

void MdiDocuments::attach(TKaveltorForm *form)
{
    form_ = form;
    // The main window's shared style sheets (the font menus change them).
    itransStyle_ = form->ItransMemoStyle ? form->ItransMemoStyle : kv::richtext::StyleSheet::makeItransMemoStyle(this);
    comboStyle_ = form->ComboMemoStyle ? form->ComboMemoStyle : kv::richtext::StyleSheet::makeComboMemoStyle(this);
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
    connect(form->mdiArea(), &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        if (auto *doc = sub ? qobject_cast<TChildForm *>(sub->widget()) : nullptr)
            doc->FormActivate();
    });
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

void MdiDocuments::NewClick()
{
    if (!form_)
        return;
    SettingsStore &store = form_->SettingsRegistry();
    QMdiSubWindow *before = form_->activeChild();
    const bool maximized = before && before->isMaximized();

    auto *doc = new TChildForm(form_, itransStyle_, comboStyle_);
    doc->setObjectName(freeComponentName());
    // A run converts with the main window's options as they are when it
    // starts, and a run without Auto-Convert holds the main window's bars.
    doc->conversionOptions = [form = form_] {
        kv::conversion::ConversionOptions o;
        if (form) {
            o.UseLdCode = form->UseLdCode;
            o.UseKshCode = form->UseKshCode;
            o.UseHalantaYa = form->UseHalantaYa;
        }
        return o;
    };
    doc->onRunState = [form = form_](bool running) {
        if (!form)
            return;
        for (const char *name : {"editbar", "formatbar", "mainbar"}) {
            if (QToolBar *bar = form->toolbar(QLatin1String(name)))
                bar->setEnabled(!running);
        }
        if (Ribbon *ribbon = form->ribbon())
            ribbon->setEnabled(!running);
    };
    doc->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = form_->mdiArea()->addSubWindow(doc);
    ChildForm = doc;
    doc->FormCreate();
    if (maximized) {
        sub->showMaximized();
    } else {
        sub->resize(600, 400);
        sub->show();
    }
    form_->mdiArea()->setActiveSubWindow(sub);

    const std::array<quint32, 4> colours = readBackgroundColours(store);
    for (int k = 0; k < 4; ++k)
        doc->setEditorBackground(k, colours[static_cast<std::size_t>(k)]);

    const QString caption = QStringLiteral("NewFile") + QString::number(form_->NextNewFileNumber);
    doc->setWindowTitle(caption);
    if (form_->ribbon())
        form_->ribbon()->setCaption(caption);
    doc->lblwinratio = layout::NewDocumentRatio;
    if (!store.valueExists(kConversionTiled))
        store.writeBool(kConversionTiled, false);
    if (store.readBool(kConversionTiled, false))
        doc->LayoutTiled();
    else
        doc->LayoutTabbed();
    if (!store.valueExists(layout::ItransBottomValue))
        store.writeBool(layout::ItransBottomValue, false);
    if (store.readBool(layout::ItransBottomValue, false))
        doc->LayoutItransBottom();
    else
        doc->LayoutItransTop();
    form_->syncWindowLayoutGroup();
    doc->ItransMemo->setFocus();
    doc->ItransMemoEnter();
    doc->showStatusCreated();
    ++form_->NextNewFileNumber;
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
    NewClick();
    TChildForm *doc = ChildForm;
    if (!doc)
        return;
    if (opener == Opener::Startup && !doc->objectName().startsWith(QLatin1String("Child")))
        return;
    bool readOnly = false;
    try {
        auto naming = [&] {
            const QFileInfo info(path);
            if (!info.exists())
                throw std::runtime_error("no such file");
            // The read-only attribute: the owner may not write.
            readOnly = !info.permissions().testFlag(QFileDevice::WriteOwner);
            const QString caption =
                readOnly ? QStringLiteral("NewFile") + QString::number(form_->NextNewFileNumber - 1) : name;
            doc->setWindowTitle(caption);
            if (form_->ribbon())
                form_->ribbon()->setCaption(caption);
            if (!readOnly) {
                doc->lblItransFileName = path;
                form_->dohistory(path);
            }
        };
        auto loading = [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read");
            const QByteArray bytes = file.readAll();
            doc->ItransMemo->loadPlainText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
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
        form_->asker().message(QStringLiteral("Could not open ") + name + QStringLiteral(" !"));
        if (doc->parentWidget())
            doc->parentWidget()->close();
    }
}

void MdiDocuments::OpenClick()
{
    if (!form_ || !form_->filePicker())
        return;
    FilePicker::Request request;
    request.folder = form_->OpenDirectory;
    request.filter = QStringLiteral("Plain Text File (*.txt *.itx);;All Files (*)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = form_->filePicker()->openFile(request);
    if (path.isEmpty())
        return;
    form_->OpenDirectory = QFileInfo(path).absolutePath();
    form_->SettingsRegistry().writeString(names::OpenDirectory, form_->OpenDirectory);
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
        openInto(path, Opener::Startup);
}

void MdiDocuments::runAction(const QString &actionName)
{
    TChildForm *doc = activeDocument();
    if (!doc)
        return;
    if (actionName == QLatin1String("btConvertClick"))
        ConvertStart(doc);
    else if (dataModule_)
        dataModule_->run(actionName, doc);
}

bool MdiDocuments::setFocusedFont(const std::optional<QString> &family, std::optional<int> size)
{
    return dataModule_ && dataModule_->setFocusedFont(activeDocument(), family, size);
}
