// The options dialog TOptionsForm: its controls, opening, OK and the reset.
// The preview is in optionsPreview.cpp.
#include "options.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/richtext/Codec8.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using kv::options::DefaultOptionsValues;
using kv::options::OptionsValues;
using kv::options::ResetQuestion;
using kv::options::readOptionsValues;
using kv::options::resetColoursAndFonts;
using kv::options::writeOptionsValues;

namespace {

// keyPressEvent reads this property from the focused widget upward through its parents, so a
// widget without it, or with 0, lets F1 fall through to the part holding it.
void setHelp(QWidget *widget, int context) { widget->setProperty(optionshelp::Property, context); }

// A check box or radio button under its documented name.
template <class Button>
Button *button(QWidget *parent, const char *name, const char *caption, int context)
{
    // The parent owns the new widget; the caller keeps only the raw pointer.
    auto *b = new Button(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    setHelp(b, context);
    return b;
}

// An example of the glyphs an option gives, drawn with the Devanagari font
// from its font-code bytes.
QLabel *glyphExample(QWidget *parent, std::string_view bytes, int context)
{
    // The label shows the text Codec8 makes from the font-code bytes, in the font set on the next
    // line.
    auto *label = new QLabel(kv::richtext::Codec8::toUnicode(bytes), parent);
    label->setFont(QFont(QStringLiteral("Vedika One"), 15));
    label->setMinimumWidth(36);
    label->setAlignment(Qt::AlignCenter);
    setHelp(label, context);
    return label;
}

} // namespace

// association_ is built in the initializer list because FormCreate, called at the end of the body,
// already queries it.
TOptionsForm::TOptionsForm(const OptionsHost &host, const OptionsDeps &deps)
    : QDialog(host.parent), host_(host), deps_(deps), association_(deps.dataHome, deps.programPath, kv::options::systemTypeOf, deps.configHome)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Options"));
    // A single border: a system menu and minimize, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The absolute geometries in createControls and createPreview assume this size: the preview at
    // x 273 and 354 wide ends at 627, leaving 8 pixels like the left margin; the buttons at y 320
    // and 26 high end at 346.
    setFixedSize(635, 353);
    setModal(true);
    // The order matters: every control and preview widget must exist before FormCreate, whose
    // setValues calls the preview handlers that touch Panel8, Panel9, Page1 and the conversion
    // panels.
    createControls();
    createPreview();
    FormCreate();
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::run(const OptionsHost &host, const OptionsDeps &deps)
{
    // The form lives on the stack, so it is destroyed when exec returns, whichever button closed
    // it.
    TOptionsForm form(host, deps);
    // The parent's screen, else the primary screen; if neither gives a screen, the dialog keeps
    // its default position.
    if (QScreen *screen = host.parent ? host.parent->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.exec();
}

void TOptionsForm::createControls()
{
    auto *layoutGroup = new QGroupBox(QStringLiteral(" Default Window Layout "), this);
    layoutGroup->setGeometry(8, 4, 257, 74);
    setHelp(layoutGroup, helpcontext::DefaultLayout);
    auto *layoutColumn = new QVBoxLayout(layoutGroup);
    chkItransBottom = button<QCheckBox>(layoutGroup, "chkItransBottom", "ITRANS Window at Bottom", helpcontext::ItransBottom);
    // clicked is emitted only by user action, not by setChecked, which is why setValues calls the
    // handlers itself.
    connect(chkItransBottom, &QCheckBox::clicked, this, &TOptionsForm::chkItransBottomClick);
    chkTiled = button<QCheckBox>(layoutGroup, "chkTiled", "Tile Conversion Window", helpcontext::TiledOutputs);
    connect(chkTiled, &QCheckBox::clicked, this, &TOptionsForm::chkTiledClick);
    layoutColumn->addWidget(chkItransBottom);
    layoutColumn->addWidget(chkTiled);

    auto *coding = new QGroupBox(QStringLiteral(" Coding Options "), this);
    coding->setGeometry(8, 82, 257, 146);
    auto *grid = new QGridLayout(coding);
    chkldcode = button<QCheckBox>(coding, "chkldcode", "Allow use of 'lda' for Marathi ", helpcontext::LdCodeOrKeepOpen);
    chkkshcode = button<QCheckBox>(coding, "chkkshcode", "Allow use of 'ksha' for ", helpcontext::KshCode);
    btnhalanta = button<QRadioButton>(coding, "btnhalanta", "Use 'Halanta-ya', e.g.:", helpcontext::HalantaYaOrClose);
    btnya = button<QRadioButton>(coding, "btnya", "Use 'half-ya', e.g.:", helpcontext::HalantaYaOrClose);
    // The glyphs each choice gives for "lda", "ksha" and "Tya": the
    // retroflex la, the ksh conjunct, Ta with halant and full ya, and Ta
    // with the ya form.
    const std::pair<QWidget *, QLabel *> rows[4] = {
        {chkldcode, glyphExample(coding, "\xA6", helpcontext::LdCodeOrKeepOpen)},
        {chkkshcode, glyphExample(coding, "\x5D", helpcontext::KshCode)},
        {btnhalanta, glyphExample(coding, "\x71\x9C\x79", helpcontext::HalantaYaOrClose)},
        {btnya, glyphExample(coding, "\x71\x28", helpcontext::HalantaYaOrClose)},
    };
    // Column 0 holds the control and column 1 its example; the stretch on column 0 pushes the
    // examples to the right edge.
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    grid->setColumnStretch(0, 1);

    grpToolbarStyle = new QGroupBox(QStringLiteral(" Toolbar Style "), this);
    grpToolbarStyle->setObjectName(QStringLiteral("grpToolbarStyle"));
    grpToolbarStyle->setGeometry(8, 232, 257, 74);
    auto *styleColumn = new QVBoxLayout(grpToolbarStyle);
    // The button ids 0 and 1 are the toolbarChoice values, so checkedId maps straight onto
    // "Ribbonbar".
    toolbarItems_ = new QButtonGroup(grpToolbarStyle);
    const char *const items[2] = {"Office 2007 Style Ribbonbar", "Office 2003 Style Toolbar"};
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(QLatin1String(items[i]), grpToolbarStyle);
        radio->setObjectName(QStringLiteral("grpToolbarStyleItem%1").arg(i));
        toolbarItems_->addButton(radio, i);
        styleColumn->addWidget(radio);
    }
    connect(toolbarItems_, &QButtonGroup::idClicked, this, &TOptionsForm::grpToolbarStyleClick);

    // The association.
    chkShortcutMenu = button<QCheckBox>(this, "chkShortcutMenu", "Create Context Menu Item", helpcontext::FileAssociation);
    chkShortcutMenu->setGeometry(273, 234, 354, 20);
    connect(chkShortcutMenu, &QCheckBox::clicked, this, &TOptionsForm::chkShortcutMenuClick);
    auto *action = new QLabel(QLatin1Char('"') + kv::options::ActionName + QStringLiteral("\" for the file extensions:"), this);
    action->setGeometry(290, 255, 337, 18);
    setHelp(action, helpcontext::FileAssociation);
    edtExtensions = new QLineEdit(this);
    edtExtensions->setObjectName(QStringLiteral("edtExtensions"));
    edtExtensions->setGeometry(290, 274, 337, 22);
    setHelp(edtExtensions, helpcontext::FileAssociation);
    // textChanged is emitted for setText and clear as well as typing, so the check box follows the
    // edit whoever changes it.
    connect(edtExtensions, &QLineEdit::textChanged, this, &TOptionsForm::edtExtensionsChange);
    auto *hint = new QLabel(QStringLiteral("Example: .itx, .txt, .rtf"), this);
    hint->setGeometry(290, 298, 337, 18);
    hint->setEnabled(false);
    setHelp(hint, helpcontext::FileAssociation);

    const struct {
        QPushButton **button;
        const char *name, *caption;
        QRect place;
        int context;
    } buttons[4] = {
        {&btnDefault, "btnDefault", " Reset Default Values", QRect(8, 320, 150, 26), helpcontext::ResetDefaults},
        {&btnOK, "btnOK", "OK", QRect(383, 320, 78, 26), helpcontext::OptionsOk},
        {&btnCancel, "btnCancel", "Cancel", QRect(466, 320, 78, 26), helpcontext::OptionsCancel},
        {&btHelp, "btHelp", "Help", QRect(549, 320, 78, 26), 0},
    };
    // Every button is made in the same way from this table; a context of 0 leaves Help without a
    // help property.
    for (const auto &b : buttons) {
        *b.button = new QPushButton(QLatin1String(b.caption), this);
        (*b.button)->setObjectName(QLatin1String(b.name));
        (*b.button)->setGeometry(b.place);
        (*b.button)->setAutoDefault(false);
        if (b.context)
            setHelp(*b.button, b.context);
    }
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TOptionsForm::btnOKClick);
    // Cancel writes nothing, but colours and fonts written by a Yes to the reset question stay
    // written.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDefault, &QPushButton::clicked, this, &TOptionsForm::btnDefaultClick);
    connect(btHelp, &QPushButton::clicked, this, &TOptionsForm::btHelpClick);
}

// ---------------------------------------------------------------- values

OptionsValues TOptionsForm::values() const
{
    OptionsValues v;
    v.itransBottom = chkItransBottom->isChecked();
    v.tiled = chkTiled->isChecked();
    v.useLdCode = chkldcode->isChecked();
    v.useKshCode = chkkshcode->isChecked();
    v.useHalantaYa = btnhalanta->isChecked();
    // Any id other than 1, including -1 when neither radio is checked, counts as the ribbon.
    v.toolbarChoice = toolbarItems_->checkedId() == 1 ? 1 : 0;
    return v;
}

void TOptionsForm::setValues(const OptionsValues &v)
{
    chkItransBottom->setChecked(v.itransBottom);
    // setChecked does not emit clicked, so each preview handler is called directly to bring the
    // preview in line with the new value.
    chkItransBottomClick();
    chkTiled->setChecked(v.tiled);
    chkTiledClick();
    chkldcode->setChecked(v.useLdCode);
    chkkshcode->setChecked(v.useKshCode);
    (v.useHalantaYa ? btnhalanta : btnya)->setChecked(true);
    // A toolbarChoice other than 1 selects the ribbon button, matching values().
    toolbarItems_->button(v.toolbarChoice == 1 ? 1 : 0)->setChecked(true);
    grpToolbarStyleClick();
}

void TOptionsForm::FormCreate()
{
    // Kept so that OK can tell whether an association existed when the dialog opened.
    FoundExtensions = association_.FindRegEntries();
    edtExtensions->setText(FoundExtensions.join(QLatin1Char(',')));
    // Called directly so the check box reflects the initial text even when setText leaves the text
    // as it was.
    edtExtensionsChange();
    setValues(readOptionsValues(*host_.settings, host_.ribbonMode));
}

// Unchecking empties the edit, whose change handler then keeps the box unchecked; checking alone
// types nothing into the edit.
void TOptionsForm::chkShortcutMenuClick()
{
    if (!chkShortcutMenu->isChecked())
        edtExtensions->clear();
}

// Any non-empty text checks the box; the text is only parsed at OK.
void TOptionsForm::edtExtensionsChange() { chkShortcutMenu->setChecked(!edtExtensions->text().isEmpty()); }

// ---------------------------------------------------------------- OK

void TOptionsForm::btnOKClick()
{
    Asker &asker = *host_.asker;
    // The extensions are checked before anything is written: a typing
    // mistake keeps the dialog open with every choice in it.
    const kv::options::ExtensionList typed = kv::options::parseExtensions(edtExtensions->text());
    // Any refused entry stops OK here, before a value is written, and the dialog stays open.
    if (!typed.refused.isEmpty()) {
        asker.ask(Asker::Kind::Error, kv::options::refusedMessage(typed.refused), Asker::Ok);
        edtExtensions->setFocus();
        return;
    }
    NewExtensions = typed.extensions;

    // The settings first, so that a failing association loses none of them.
    const OptionsValues v = values();
    writeOptionsValues(*host_.settings, v);
    // The flush result is kept but not acted on yet, so apply still runs when storing failed.
    const bool stored = host_.settings->flush();
    if (host_.apply)
        host_.apply({{v.useLdCode, v.useKshCode, v.useHalantaYa}, v.toolbarChoice});
    if (!stored)
        asker.ask(Asker::Kind::Error, QStringLiteral("The options could not be saved."), Asker::Ok);

    // Then the association, written again at every OK while there is one,
    // so that it runs the program from where it is now.
    if (!NewExtensions.isEmpty() || !FoundExtensions.isEmpty()) {
        // Reached unless both lists are empty, so clearing the edit still reaches setExtensions
        // when extensions were found at opening, and a first list of extensions reaches it too.
        const kv::options::FileAssociation::Result result = association_.setExtensions(NewExtensions);
        if (!result.ok)
            asker.ask(Asker::Kind::Error,
                      QStringLiteral("The \"Open with Kaveltor\" file association could not be changed:\r") +
                          result.error,
                      Asker::Ok);
    }
    // The dialog closes even after a save or association error, which was already reported.
    accept();
}

// ---------------------------------------------------------------- reset

void TOptionsForm::btnDefaultClick()
{
    // Only the controls change here; chkShortcutMenu and the edit are cleared as well, so OK would
    // pass an empty extension list.
    setValues(DefaultOptionsValues);
    chkShortcutMenu->setChecked(false);
    edtExtensions->clear();
    // Any answer but Yes leaves only the controls changed.
    if (host_.asker->ask(Asker::Kind::Question, ResetQuestion, Asker::Yes | Asker::No) != Asker::Yes)
        return;
    // Unlike the other options, colours and fonts are written to the store at once, without
    // waiting for OK.
    resetColoursAndFonts(*host_.settings, [this](int group) {
        const FontGroupFacts &facts = FontGroupTable[std::size_t(group)];
        // resetFont is optional; the settings are written whether or not the host takes the
        // change.
        if (host_.resetFont)
            host_.resetFont(group, QLatin1String(facts.family), facts.size);
    });
    if (!host_.settings->flush())
        host_.asker->ask(Asker::Kind::Error, QStringLiteral("The options could not be saved."), Asker::Ok);
}

// ---------------------------------------------------------------- help

void TOptionsForm::btHelpClick() { showHelp(helpcontext::Options); }

// A context of 0, or no showHelp, does nothing.
void TOptionsForm::showHelp(int context)
{
    if (deps_.showHelp && context > 0)
        deps_.showHelp(context);
}

void TOptionsForm::keyPressEvent(QKeyEvent *event)
{
    // Other keys go to QDialog, which handles Escape and the default button.
    if (event->key() != Qt::Key_F1) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The focused control's context, or that of the part holding it.
    for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget()) {
        const int context = w->property(optionshelp::Property).toInt();
        if (context > 0) {
            showHelp(context);
            break;
        }
    }
    // F1 is accepted even when no context was found, so it goes no further.
    event->accept();
}
