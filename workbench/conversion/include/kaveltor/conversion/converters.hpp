// The six converters: one family over one tokenizer.
//
// Members differ only in
//   - the sink: an output view (ViewSink) or a batch output file (BatchSink);
//   - the grouping: the view line converters send each ITRANS result at once,
//     the others collect consecutive ITRANS results into one pending run;
//   - the unit: a line, or a paragraph of lines joined by CR LF converted in
//     two passes (Devanagari, then transliteration) unless it is all English;
//   - the empty-line flag: the batch members mark an empty line for the
//     writer in BatchRunState::PrevLineEmpty.
// Every converter takes the passage state (EnglishMode) in and returns the
// state the next text starts with.
#pragma once

#include <string>
#include <string_view>

#include "kaveltor/conversion/chains.hpp"

namespace kv::conversion {

// Style index of a batch run, also the text style of a view piece.
enum class PieceStyle : int { Devanagari = 0, Transliteration = 1, English = 2 };

// An output view (the view thread's appenders). AddLineBreak gets the three
// flags of the break request; the view decides whether a line break goes in.
class ViewSink {
public:
    virtual ~ViewSink() = default;
    virtual void AddLineBreak(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine) = 0;
    virtual void AddDevanagari(std::string_view text) = 0;
    virtual void AddTransliteration(std::string_view text) = 0;
    virtual void AddEnglish(std::string_view text) = 0;
};

// A batch output file (the writers). style: 0 Devanagari, 1 transliteration,
// 2 English.
class BatchSink {
public:
    virtual ~BatchSink() = default;
    virtual void WriteBreak(bool AtFileStart, bool FirstSegmentOfLine, bool EmptyLine) = 0;
    virtual void WriteRun(std::string_view text, int style) = 0;
};

// State of one batch run, shared by its converter and its writer; each batch
// run has its own, so runs on several threads never share it.
struct BatchRunState {
    // True from the creation of an output file until its first run.
    bool AtFileStart = true;
    // True after the break request of an empty input line; the writer's
    // new-line break and the creation of an output file clear it.
    bool PrevLineEmpty = false;
};

namespace detail {

// The sink side of the family: how a break request, a piece and the end of
// the first output reach the sink.
struct ViewOutput {
    ViewSink &sink;
    bool &firstOutput;

    void Break(bool firstSegment, bool emptyLine) { sink.AddLineBreak(firstOutput, firstSegment, emptyLine); }
    void EmptyLineDone() {}
    void Piece(PieceStyle style, std::string_view text)
    {
        switch (style) {
        case PieceStyle::Devanagari: sink.AddDevanagari(text); break;
        case PieceStyle::Transliteration: sink.AddTransliteration(text); break;
        case PieceStyle::English: sink.AddEnglish(text); break;
        }
    }
    void PieceSent() { firstOutput = false; }
};

struct BatchOutput {
    BatchSink &sink;
    BatchRunState &state;

    void Break(bool firstSegment, bool emptyLine) { sink.WriteBreak(state.AtFileStart, firstSegment, emptyLine); }
    void EmptyLineDone() { state.PrevLineEmpty = true; }
    void Piece(PieceStyle style, std::string_view text) { sink.WriteRun(text, static_cast<int>(style)); }
    void PieceSent() { state.AtFileStart = false; }
};

enum class Chain { Devanagari, Transliteration };
enum class Grouping { PieceByPiece, PendingRun };

// The family itself. Output is ViewOutput or BatchOutput.
template <class Output>
class ConverterFamily {
public:
    ConverterFamily(OptionsSource options, Output output) : chains_(std::move(options)), out_(output) {}

    // A line converter: one line, one chain.
    bool Line(std::string_view line, bool englishMode, Chain chain, Grouping grouping);
    // The combined converter: one paragraph, both chains.
    bool Paragraph(std::string_view paragraph, bool englishMode);

private:
    void emptyText();
    void send(PieceStyle style, std::string_view text);
    bool pass(std::string_view prepared, bool englishMode, Chain chain, Grouping grouping);

    Chains chains_;
    Output out_;
    std::string prepared_;
    std::string pending_;
    bool firstSegmentOfLine_ = true;
};

} // namespace detail

// The converters of one output view (one per view thread).
class ViewConverter {
public:
    explicit ViewConverter(ViewSink &sink, OptionsSource options = {});

    // True from the start of a conversion run until the first piece has gone
    // to the view; the thread sets it true when a run starts.
    bool FirstOutput = true;

    bool ConvertDevanagariLine(std::string_view line, bool EnglishMode);
    bool ConvertTransliterationLine(std::string_view line, bool EnglishMode);
    bool ConvertCombinedParagraph(std::string_view paragraph, bool EnglishMode);

private:
    detail::ConverterFamily<detail::ViewOutput> family_;
};

// The converters of a batch run (one per batch thread).
class BatchConverter {
public:
    BatchConverter(BatchSink &sink, BatchRunState &state, OptionsSource options = {});

    bool BatchConvertDevanagari(std::string_view line, bool EnglishMode);
    bool BatchConvertTransliteration(std::string_view line, bool EnglishMode);
    bool BatchConvertCombined(std::string_view paragraph, bool EnglishMode);

private:
    detail::ConverterFamily<detail::BatchOutput> family_;
};

} // namespace kv::conversion
