/*
 * Shows the batch font settings as three rows: Devanagari, transliteration and English. Each row
 * is a read-only edit showing the font caption, style and colour, plus a "..." button that opens a
 * font picker. groups_ is a working copy read from the host's settings by FormShow. Picking a font
 * changes only groups_. OK writes groups_ to the settings and copies them into the batch window's
 * ComboMemoStyle. Reset writes the defaults at once, rereads them and applies them without
 * closing. A later Cancel does not undo a Reset.
 */
#include "BatchOptions.hpp"

#include "Batch.hpp"
#include "HostRoles.hpp"
#include "HelpSeam.hpp"
#include "StyleFacts.hpp"

#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "kaveltor/richtext/Codec8.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

TBatchOptionsForm::TBatchOptionsForm(TBatchForm &form, QWidget *parent)
    : QDialog(parent ? parent : form.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form)
{
    setObjectName(QStringLiteral("BatchOptionsForm"));
    setWindowTitle(QStringLiteral("Font Settings"));
    setFixedSize(312, 310);

    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral(" Change Fonts for Batch Conversion: "), this);
    auto *grid = new QGridLayout(box);
    const struct {
        const char *label, *edit, *button;
        void (TBatchOptionsForm::*click)();
    } rows[] = {{"Devanagari Font:", "edtDevanagari", "btnDev", &TBatchOptionsForm::btnDevClick},
                {"Transliteration Font:", "edtRoman", "btnRom", &TBatchOptionsForm::btnRomClick},
                {"English Font:", "edtEnglish", "btnEngDev", &TBatchOptionsForm::btnEngClick}};
    // Row g places its label at grid row 2g and its edit and button at row 2g+1. For example, g=2
    // uses rows 4 and 5, which leaves row 6 for Reset. The index g is the same in edits_, groups_
    // and ComboMemoStyle.
    for (int g = 0; g < 3; ++g) {
        grid->addWidget(new QLabel(QLatin1String(rows[g].label), box), g * 2, 0, 1, 2);
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(rows[g].edit));
        edit->setReadOnly(true);
        auto *button = new QToolButton(box);
        button->setObjectName(QLatin1String(rows[g].button));
        button->setText(QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, rows[g].click);
        grid->addWidget(edit, g * 2 + 1, 0);
        grid->addWidget(button, g * 2 + 1, 1);
        edits_[std::size_t(g)] = edit;
    }
    auto *reset = new QPushButton(QStringLiteral(" Reset to Default Fonts"), box);
    reset->setObjectName(QStringLiteral("btnDefault"));
    connect(reset, &QPushButton::clicked, this, &TBatchOptionsForm::btnDefaultClick);
    grid->addWidget(reset, 6, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(box);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("btHelp"));
    connect(help, &QPushButton::clicked, this, [&form] { form.host().showHelpContext(helpcontext::BatchFonts); });
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TBatchOptionsForm::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the available area of the batch window's screen, not over the window itself.
    if (const QScreen *screen = form.screen())
        move(screen->availableGeometry().center() - rect().center());
    // Filling the edits here means they show the stored fonts before the caller runs the dialog.
    FormShow();
}

void TBatchOptionsForm::FormShow()
{
    groups_ = kv::batch::readBatchFonts(form_.host().settings());
    for (int g = 0; g < 3; ++g)
        showGroup(g);
}

void TBatchOptionsForm::showGroup(int group)
{
    const kv::batch::BatchFont &f = groups_[std::size_t(group)];
    QLineEdit *edit = edits_[std::size_t(group)];
    edit->setText(kv::batch::batchFontCaption(f));
    // The edit keeps its own typeface; it shows the colour and the style.
    QFont font = edit->font();
    font.setBold(f.bold);
    font.setItalic(f.italic);
    edit->setFont(font);
    QPalette p = edit->palette();
    // Only the low 24 bits of the stored colour are used, passed through bgrToRgb. chooseFont
    // stores the result back through rgbToBgr.
    p.setColor(QPalette::Text, QColor::fromRgb(bgrToRgb(f.colour & 0xFFFFFFu)));
    edit->setPalette(p);
}

void TBatchOptionsForm::chooseFont(int group)
{
    kv::batch::BatchFont &f = groups_[std::size_t(group)];
    DialogStylePicker dialogs(this);
    // A picker supplied in the deps replaces the dialog one. The local DialogStylePicker is always
    // built but used only as the fallback.
    StylePicker &picker = form_.deps().stylePicker ? *form_.deps().stylePicker : dialogs;
    QFont initial(f.name);
    // A stored size of zero or less becomes 1, so the picker always gets a positive point size.
    initial.setPointSize(std::max(1, f.size));
    initial.setBold(f.bold);
    initial.setItalic(f.italic);
    const std::optional<StylePicker::Font> chosen =
        picker.pickFont({initial, QColor::fromRgb(bgrToRgb(f.colour & 0xFFFFFFu))});
    // A cancelled pick leaves the group and its edit unchanged.
    if (!chosen)
        return;
    f.name = chosen->font.family();
    // pointSize() is -1 for a pixel-sized font, so in that case the old size is kept.
    f.size = chosen->font.pointSize() > 0 ? chosen->font.pointSize() : f.size;
    f.colour = rgbToBgr(chosen->colour.rgb() & 0xFFFFFFu);
    f.bold = chosen->font.bold();
    f.italic = chosen->font.italic();
    showGroup(group);
}

void TBatchOptionsForm::applyToWindow()
{
    for (int g = 0; g < 3; ++g) {
        const kv::batch::BatchFont &f = groups_[std::size_t(g)];
        // Each group becomes a text style built from the font and its name converted by
        // Codec8::fromUnicode.
        form_.ComboMemoStyle[std::size_t(g)] = kv::batch::toTextStyle(f, kv::richtext::Codec8::fromUnicode(f.name));
    }
}

void TBatchOptionsForm::btnOKClick()
{
    // Settings are written first and then applied to the batch window, so both agree when the
    // dialog is accepted.
    kv::batch::writeBatchFonts(form_.host().settings(), groups_);
    applyToWindow();
    accept();
}

void TBatchOptionsForm::btnDefaultClick()
{
    // The defaults go straight to the settings, so Cancel after a Reset does not restore the
    // earlier fonts.
    kv::batch::writeBatchFonts(form_.host().settings(), kv::batch::defaultBatchFonts());
    FormShow();
    applyToWindow();
}
