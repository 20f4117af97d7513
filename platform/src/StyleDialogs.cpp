/*
 * Builds modal dialogs for picking a font with its colour, a single colour, or a paragraph format;
 * each returns nothing when cancelled. The font and paragraph dialogs stack their controls in one
 * vertical column, and acceptedWithOkCancel then adds OK and Cancel and runs the dialog. Values
 * are read from the controls only after OK. Those dialogs live on the stack and own their widgets,
 * so the widgets go with them when the method returns.
 */
#include "kaveltor/platform/StyleDialogs.hpp"

#include <QColorDialog>
#include <QDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void showSwatch(QPushButton *button, const QColor &colour)
{
    // A small filled pixmap, set as the button's icon, previews the colour.
    QPixmap swatch(24, 14);
    swatch.fill(colour);
    button->setIcon(QIcon(swatch));
}

// OK and Cancel below the dialog's column; true when it was closed with OK.
bool acceptedWithOkCancel(QDialog &dialog, QVBoxLayout *column)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::optional<StylePicker::Font> DialogStylePicker::pickFont(const Font &initial)
{
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto *column = new QVBoxLayout(&dialog);
    // The font dialog is embedded as a plain child widget with no buttons of its own, so the outer
    // dialog's OK and Cancel decide the result.
    auto *chooser = new QFontDialog(initial.font, &dialog);
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    chooser->setWindowFlags(Qt::Widget);
    column->addWidget(chooser);

    // An invalid initial colour falls back to black, so the swatch and the colour dialog always
    // start from a real colour.
    QColor colour = initial.colour.isValid() ? initial.colour : QColor(Qt::black);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Color:"), &dialog));
    auto *colourButton = new QPushButton(QStringLiteral("..."), &dialog);
    colourButton->setObjectName(QStringLiteral("fontColour"));
    showSwatch(colourButton, colour);
    // colour is captured by reference; the button can only be clicked while exec runs, which is
    // before colour leaves scope.
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(colour, &dialog);
        // A cancelled colour dialog returns an invalid colour, which leaves the previous choice as
        // it was.
        if (chosen.isValid()) {
            colour = chosen;
            showSwatch(colourButton, colour);
        }
    });
    row->addWidget(colourButton);
    row->addStretch(1);
    column->addLayout(row);

    if (!acceptedWithOkCancel(dialog, column))
        return std::nullopt;
    return Font{chooser->currentFont(), colour};
}

std::optional<QColor> DialogStylePicker::pickColour(const QList<QColor> &customColours)
{
    // Only as many custom colours are copied as the dialog has slots; any extras are ignored.
    for (int i = 0; i < customColours.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, customColours[i]);
    // The dialog keeps its colour from one use to the next.
    static QColor current = Qt::white;
    const QColor chosen = QColorDialog::getColor(current, parent_);
    if (!chosen.isValid())
        return std::nullopt;
    // Only an accepted choice updates current, so Cancel leaves the next call starting from the
    // last colour chosen.
    current = chosen;
    return chosen;
}

std::optional<kv::richtext::ParagraphFormat> DialogStylePicker::pickParagraph(const kv::richtext::ParagraphFormat &initial)
{
    using namespace kv::richtext;
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("Paragraph"));
    auto *column = new QVBoxLayout(&dialog);
    auto *form = new QFormLayout;
    column->addLayout(form);

    auto *alignment = new QComboBox(&dialog);
    alignment->setObjectName(QStringLiteral("paraAlignment"));
    alignment->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"),
                         QStringLiteral("Justify")});
    // The index and the Alignment value are cast into each other in both directions, so
    // Alignment's values must match these entries at 0 to 3.
    alignment->setCurrentIndex(static_cast<int>(initial.alignment));
    form->addRow(QStringLiteral("&Alignment:"), alignment);

    // Lengths in pixels (1/96 inch), as the indent steps go.
    const auto length = [&dialog](const char *name, int value, int minimum) {
        auto *box = new QSpinBox(&dialog);
        box->setObjectName(QLatin1String(name));
        box->setRange(minimum, kMaxParagraphLength);
        box->setSuffix(QStringLiteral(" px"));
        box->setValue(value);
        return box;
    };
    QSpinBox *left = length("paraLeftIndent", initial.leftIndent, 0);
    QSpinBox *right = length("paraRightIndent", initial.rightIndent, 0);
    // Only the first-line indent may be negative, down to -kMaxParagraphLength; every other length
    // starts at 0.
    QSpinBox *first = length("paraFirstIndent", initial.firstIndent, -kMaxParagraphLength);
    QSpinBox *before = length("paraSpaceBefore", initial.spaceBefore, 0);
    QSpinBox *after = length("paraSpaceAfter", initial.spaceAfter, 0);
    form->addRow(QStringLiteral("&Left indent:"), left);
    form->addRow(QStringLiteral("&Right indent:"), right);
    form->addRow(QStringLiteral("&First line:"), first);
    form->addRow(QStringLiteral("Space &before:"), before);
    form->addRow(QStringLiteral("Space a&fter:"), after);

    auto *spacing = new QSpinBox(&dialog);
    spacing->setObjectName(QStringLiteral("paraLineSpacing"));
    spacing->setRange(kMinLineSpacing, kMaxLineSpacing);
    // Each arrow step moves the spacing by 10 percent, within kMinLineSpacing to kMaxLineSpacing.
    spacing->setSingleStep(10);
    spacing->setSuffix(QStringLiteral(" %"));
    spacing->setValue(initial.lineSpacing);
    form->addRow(QStringLiteral("Line &spacing:"), spacing);

    if (!acceptedWithOkCancel(dialog, column))
        return std::nullopt;
    // Starting from initial keeps any field the dialog has no control for.
    ParagraphFormat chosen = initial;
    chosen.alignment = static_cast<Alignment>(alignment->currentIndex());
    chosen.leftIndent = left->value();
    chosen.rightIndent = right->value();
    chosen.firstIndent = first->value();
    chosen.spaceBefore = before->value();
    chosen.spaceAfter = after->value();
    chosen.lineSpacing = spacing->value();
    return chosen.clamped();
}
