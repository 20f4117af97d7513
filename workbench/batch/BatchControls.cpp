// The batch window's controls and their layout.
#include "Batch.hpp"

#include "BatchLogic.hpp"
#include "HostRoles.hpp"
#include "HelpSeam.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates one radio button per item, each with button id equal to its index, so checkedId() gives
// the item position directly. Object names are objectName plus the index, for example
// "RadioGroup1" + 0 gives "RadioGroup10". The QButtonGroup is returned through buttons and is
// parented to the box. No button is checked here.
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

} // namespace

// Lays out three columns (lists, choices, progress) with stretch factors 34:30:36, all parented to
// this window. Start and Remove begin disabled and Stop begins hidden, so the run and list logic
// must switch them on. The handlers are connected only at the end, after every pointer member is
// set.
void TBatchForm::createControls()
{
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(10);

    // Source folder, its files and the batch list.
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(new QLabel(QStringLiteral("Source Folder:"), this));
    // Takes references to the member pointers, so calling it fills stvSource1/browseSource_ or
    // stvDestination1/browseDestination_. Its browse button passes the new line edit to
    // browseFolder.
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
    // Each filter's caption is the visible text, and its mask is stored as the item's user data.
    for (const kv::batch::FileFilter &f : kv::batch::fileFilters())
        cmbFilter1->addItem(f.caption, f.mask);
    left->addWidget(cmbFilter1);
    filebox1 = new QListWidget(this);
    filebox1->setObjectName(QStringLiteral("filebox1"));
    // Extended selection allows Shift- and Ctrl-selection, so several files can be picked in one
    // go.
    filebox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Stretch 3 against filebox2's 2 gives the source list three fifths of the spare height in
    // this column.
    left->addWidget(filebox1, 3);
    auto *listButtons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setToolTip(QStringLiteral("Add Selected Files to Batch for conversion."));
    btnRemove = new QPushButton(QStringLiteral("Remove"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setToolTip(QStringLiteral("Remove selected file from batch."));
    // Disabled while the batch list is empty.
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
    // Button ids follow the item order. Convert to: 0 Devanagari, 1 Transliteration, 2 Combined.
    // Save as: 0 rtf, 1 html, 2 txt. If exists: 0 Rename, 1 Prompt, 2 Overwrite.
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
    // Both bars run from 0 to 100, so they take percentages. Text is hidden, so only the filled
    // length shows progress.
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
    // The report is display-only, so clicks do not select or highlight entries.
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
    // Hidden until a run starts; it takes Start's place in the same column.
    btnStop->hide();
    right->addWidget(btnStart);
    right->addWidget(btnStop);
    auto *closeRow = new QHBoxLayout;
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    btHelp->setToolTip(QStringLiteral("Click for more information about Batch Conversion"));
    // Help goes through the host, which opens the batch conversion help context.
    connect(btHelp, &QPushButton::clicked, this, [this] { host_.showHelpContext(helpcontext::BatchConversion); });
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    closeRow->addWidget(btHelp);
    closeRow->addWidget(btnClose);
    right->addLayout(closeRow);
    top->addLayout(right, 36);

    // Parented to this window so it is deleted with it. No folder is added to it here.
    watcher_ = new QFileSystemWatcher(this);

    // Connected after all controls exist, because any later setText on the source edit calls
    // stvSource1Change, which may use the other controls.
    connect(stvSource1, &QLineEdit::textChanged, this, &TBatchForm::stvSource1Change);
    connect(cmbFilter1, &QComboBox::currentIndexChanged, this, &TBatchForm::cmbFilter1Change);
    // A run that writes into the listed folder changes it with every file:
    // the list is read again once, when the run is over.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString &) {
        // During a run, each notification only sets relistPending_, so a burst of changes costs
        // nothing. When idle, cmbFilter1Change rereads the list at once.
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
