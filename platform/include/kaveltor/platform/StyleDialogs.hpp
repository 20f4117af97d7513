// The font dialog with colour, the colour dialog and the paragraph dialog
// behind a small interface, so that tests can script the choices.
#pragma once

#include "kaveltor/richtext/document.hpp"

#include <QColor>
#include <QFont>
#include <QList>

#include <optional>

class QWidget;

class StylePicker {
public:
    struct Font {
        QFont font; // family, point size, bold, italic, underline, strikeout
        QColor colour;
    };
    virtual ~StylePicker() = default;
    // The chosen font and colour, or nothing when the dialog was cancelled.
    virtual std::optional<Font> pickFont(const Font &initial) = 0;
    // The colour dialog with the given custom colours; it starts from the
    // colour chosen last in this program run. Nothing when cancelled.
    virtual std::optional<QColor> pickColour(const QList<QColor> &customColours) = 0;
    // The paragraph dialog: alignment, left, right and first-line indent,
    // spacing before and after, line spacing, starting from the format
    // given (whose fill it keeps). Nothing when cancelled.
    virtual std::optional<kv::richtext::ParagraphFormat> pickParagraph(const kv::richtext::ParagraphFormat &initial) = 0;
};

// Our font dialog (the font chooser with a colour button) and Qt's colour dialog.
class DialogStylePicker final : public StylePicker {
public:
    explicit DialogStylePicker(QWidget *parent = nullptr) : parent_(parent) {}
    std::optional<Font> pickFont(const Font &initial) override;
    std::optional<QColor> pickColour(const QList<QColor> &customColours) override;
    std::optional<kv::richtext::ParagraphFormat> pickParagraph(const kv::richtext::ParagraphFormat &initial) override;

private:
    QWidget *parent_;
};

// Answers from a script (empty: cancelled) and records what was asked.
class ScriptedStylePicker final : public StylePicker {
public:
    std::optional<Font> pickFont(const Font &initial) override
    {
        fontRequests.append(initial);
        return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
    }
    std::optional<QColor> pickColour(const QList<QColor> &customColours) override
    {
        colourRequests.append(customColours);
        return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.takeFirst();
    }
    std::optional<kv::richtext::ParagraphFormat> pickParagraph(const kv::richtext::ParagraphFormat &initial) override
    {
        paragraphRequests.append(initial);
        return paragraphAnswers.isEmpty() ? std::nullopt : paragraphAnswers.takeFirst();
    }

    QList<Font> fontRequests;
    QList<QList<QColor>> colourRequests;
    QList<kv::richtext::ParagraphFormat> paragraphRequests;
    QList<std::optional<Font>> fontAnswers;
    QList<std::optional<QColor>> colourAnswers;
    QList<std::optional<kv::richtext::ParagraphFormat>> paragraphAnswers;
};
