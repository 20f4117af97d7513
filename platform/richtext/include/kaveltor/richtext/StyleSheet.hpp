// A style sheet: numbered text styles and paragraph styles, shared by every
// pane that refers to it (never copied). Changing a text style tells the
// panes, which draw it anew; that is not an edit of their text. Paragraphs
// carry their own formats: a paragraph style names a format, and the panes
// number each paragraph by the style of its format.
#pragma once

#include <QFont>
#include <QObject>
#include <QTextCharFormat>
#include <vector>

#include "kaveltor/richtext/document.hpp"

namespace kv::richtext {

class StyleSheet : public QObject {
    Q_OBJECT
public:
    // The paragraph styles are the standard ones (0 "Paragraph Style",
    // 1 "Centered").
    explicit StyleSheet(std::vector<TextStyle> styles = {}, QObject *parent = nullptr);

    // The ITRANS panes' sheet: 0 "English", Arial 10.
    static StyleSheet *makeItransMemoStyle(QObject *parent = nullptr);
    // The output panes' sheet: 0 "Devanagari" "Vedika One" 16,
    // 1 "Transliteration" "URW Palladio IT" 14, 2 "English" "Times New Roman" 12.
    static StyleSheet *makeComboMemoStyle(QObject *parent = nullptr);

    int paragraphStyleCount() const { return static_cast<int>(paragraphStyles_.size()); }
    // Paragraph style n; an unknown number gives style 0.
    const ParagraphStyle &paragraphStyle(int n) const;
    const std::vector<ParagraphStyle> &paragraphStyles() const { return paragraphStyles_; }
    // The number of the paragraph style with this format, added at the end
    // (unnamed) when there is none yet.
    int findOrAddParagraphStyle(const ParagraphFormat &format);

    int count() const { return static_cast<int>(styles_.size()); }
    // Style n; an unknown number gives style 0 (or a default style when the
    // sheet is empty).
    const TextStyle &style(int n) const;
    const std::vector<TextStyle> &styles() const { return styles_; }

    // Replaces style n (n < count()) and tells the panes.
    void setStyle(int n, const TextStyle &style);
    // The number of a style with this format, added at the end when there is
    // none yet.
    int findOrAdd(const TextStyle &style);

    // How style n is drawn.
    QFont font(int n) const;
    QTextCharFormat charFormat(int n) const;

signals:
    void styleChanged(int n);
    void styleAdded(int n);

private:
    std::vector<TextStyle> styles_;
    std::vector<ParagraphStyle> paragraphStyles_ = standardParagraphStyles();
};

} // namespace kv::richtext
