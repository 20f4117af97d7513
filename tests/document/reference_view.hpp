// What an output view holds after a run, computed without threads or
// widgets: the converters run straight over the lines, and their sink calls
// go to a plain model of the view's items through the same line-break rule.
#pragma once

#include "ViewBatch.hpp"

#include "kaveltor/conversion/converters.hpp"
#include "kaveltor/conversion/paragraphs.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// Items of a view: paragraphs of runs (style, bytes); an empty paragraph
// is one empty item; no paragraph at all is an empty view.
class ItemModel : public kv::document::ViewTarget {
public:
    struct Item {
        int style;
        std::string text;
        bool operator==(const Item &) const = default;
    };
    std::vector<std::vector<Item>> paragraphs;
    std::vector<int> lineMap; // line index -> item where its output begins
    int count_ = 0;

    int itemCount() const override { return count_; }
    bool lastItemEmpty() const override
    {
        return paragraphs.empty() || paragraphs.back().empty() || paragraphs.back().back().text.empty();
    }
    void insert(std::string_view bytes, int style) override
    {
        std::size_t start = 0;
        while (true) {
            std::size_t end = bytes.find_first_of("\r\n", start);
            std::string_view piece = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!piece.empty()) {
                if (paragraphs.empty())
                    newParagraph();
                auto &runs = paragraphs.back();
                if (!runs.empty() && runs.back().style == style) {
                    runs.back().text.append(piece);
                } else {
                    count_ += runs.empty() ? 0 : 1; // an empty paragraph already counts one item
                    runs.push_back({style, std::string(piece)});
                }
            }
            if (end == std::string_view::npos)
                break;
            if (paragraphs.empty())
                newParagraph();
            newParagraph();
            start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
            if (start >= bytes.size())
                break;
        }
    }
    void lineBreak() override { insert("\r\n", 0); }
    void lineStarts(int index) override
    {
        if (static_cast<int>(lineMap.size()) <= index)
            lineMap.resize(static_cast<std::size_t>(index) + 1, -1);
        lineMap[static_cast<std::size_t>(index)] = std::max(0, itemCount() - 1);
    }
    void newParagraph()
    {
        paragraphs.emplace_back();
        ++count_;
    }
    std::vector<Item> items() const
    {
        std::vector<Item> out;
        for (const auto &p : paragraphs) {
            if (p.empty())
                out.push_back({-1, {}});
            for (const Item &i : p)
                out.push_back(i);
        }
        return out;
    }
};

class CollectingSink final : public kv::conversion::ViewSink {
public:
    kv::document::ViewBatch batch;
    void AddLineBreak(bool f, bool s, bool e) override { batch.breakRequest(f, s, e); }
    void AddDevanagari(std::string_view t) override { batch.piece(0, t); }
    void AddTransliteration(std::string_view t) override { batch.piece(1, t); }
    void AddEnglish(std::string_view t) override { batch.piece(2, t); }
};

class VectorLines final : public kv::conversion::IndexedLines {
public:
    explicit VectorLines(const std::vector<std::string> &lines) : lines_(lines) {}
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    std::string Line(int index) const override { return lines_.at(static_cast<std::size_t>(index)); }

private:
    const std::vector<std::string> &lines_;
};

// kind: 0 Devanagari, 1 transliteration, 2 combined.
inline ItemModel referenceView(const std::vector<std::string> &lines, int kind,
                               const kv::conversion::ConversionOptions &options = {})
{
    CollectingSink sink;
    kv::conversion::ViewConverter converter(sink, [options] { return options; });
    converter.FirstOutput = true;
    bool english = false;
    ItemModel model;
    if (kind < 2) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            sink.batch.lineStart(static_cast<int>(i));
            english = kind == 0 ? converter.ConvertDevanagariLine(lines[i], english)
                                : converter.ConvertTransliterationLine(lines[i], english);
        }
    } else {
        VectorLines source(lines);
        kv::conversion::ParagraphFetch fetch;
        int i = 0;
        while (i < static_cast<int>(lines.size())) {
            fetch.LineIndex = i;
            kv::conversion::DoFetchParagraph(source, fetch);
            i = fetch.LastConsumedLine + 1;
            english = converter.ConvertCombinedParagraph(fetch.ParagraphText, english);
        }
    }
    sink.batch.applyTo(model, kind == 2);
    return model;
}

// Lines of a text as the ITRANS pane holds them (a line ends at CR LF, LF
// or CR).
inline std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            break;
        }
        out.emplace_back(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

} // namespace kvtest
