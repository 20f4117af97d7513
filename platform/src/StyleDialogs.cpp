#include "kaveltor/platform/StyleDialogs.hpp"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void showSwatch(QPushButton *button, const QColor &colour)
{
    QPixmap swatch(24, 14);
    swatch.fill(colour);
    button->setIcon(QIcon(swatch));
}

} // namespace

std::optional<StylePicker::Font> DialogStylePicker::pickFont(const Font &initial)
{
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto *column = new QVBoxLayout(&dialog);
    auto *chooser = new QFontDialog(initial.font, &dialog);
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    chooser->setWindowFlags(Qt::Widget);
    column->addWidget(chooser);

    QColor colour = initial.colour.isValid() ? initial.colour : QColor(Qt::black);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Color:"), &dialog));
    auto *colourButton = new QPushButton(QStringLiteral("..."), &dialog);
    colourButton->setObjectName(QStringLiteral("fontColour"));
    showSwatch(colourButton, colour);
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(colour, &dialog);
        if (chosen.isValid()) {
            colour = chosen;
            showSwatch(colourButton, colour);
        }
    });
    row->addWidget(colourButton);
    row->addStretch(1);
    column->addLayout(row);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Font{chooser->currentFont(), colour};
}

std::optional<QColor> DialogStylePicker::pickColour(const QList<QColor> &customColours)
{
    for (int i = 0; i < customColours.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, customColours[i]);
    // The dialog keeps its colour from one use to the next.
    static QColor current = Qt::white;
    const QColor chosen = QColorDialog::getColor(current, parent_);
    if (!chosen.isValid())
        return std::nullopt;
    current = chosen;
    return chosen;
}
