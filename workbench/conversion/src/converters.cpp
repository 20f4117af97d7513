/*
 * Turns a line or paragraph into styled pieces for a view or a batch output: the text is prepared
 * and cut into Itrans and English segments. Itrans segments go through the Devanagari or
 * transliteration chain and English segments through the English chain, and each non-empty piece
 * is sent after a break request. The English-mode flag comes in with each call, and the mode the
 * segment cutter ends in goes back out. A combined paragraph is converted twice, Devanagari then
 * transliteration, unless it is wholly English.
 */
#include "kaveltor/conversion/converters.hpp"

#include "kaveltor/conversion/segments.hpp"

namespace kv::conversion {

namespace detail {

template <class Output>
void ConverterFamily<Output>::emptyText()
{
    // An empty or blank text is one empty-line request and nothing else; the
    // first-output flag stays as it is.
    out_.Break(true, true);
    out_.EmptyLineDone();
}

template <class Output>
void ConverterFamily<Output>::send(PieceStyle style, std::string_view text)
{
    // Only the first piece sent in a pass gets the first-segment flag on its break.
    out_.Break(firstSegmentOfLine_, false);
    out_.Piece(style, text);
    out_.PieceSent();
    firstSegmentOfLine_ = false;
}

template <class Output>
bool ConverterFamily<Output>::pass(std::string_view prepared, bool englishMode, Chain chain, Grouping grouping)
{
    // PendingRun copies consecutive Itrans pieces into pending_ and sends them as one run before
    // the next non-empty English piece or at the end; the copy is needed because each chain result
    // is overwritten by the next chain call. PieceByPiece sends each piece at once.
    const PieceStyle itransStyle = chain == Chain::Devanagari ? PieceStyle::Devanagari : PieceStyle::Transliteration;
    firstSegmentOfLine_ = true;
    pending_.clear();
    SegmentCutter cutter(prepared, englishMode);
    Segment segment;
    while (cutter.Next(segment)) {
        if (segment.text.empty())
            continue;
        if (segment.kind == SegmentKind::Itrans) {
            const std::string_view piece = chain == Chain::Devanagari ? chains_.Devanagari(segment.text)
                                                                      : chains_.Transliteration(segment.text);
            if (piece.empty())
                continue;
            if (grouping == Grouping::PendingRun)
                pending_.append(piece);
            else
                send(itransStyle, piece);
            continue;
        }
        const std::string_view piece = chains_.English(segment.text);
        if (piece.empty())
            continue; // the pending run waits: both sides end up in one run
        if (!pending_.empty()) {
            send(itransStyle, pending_);
            pending_.clear();
        }
        send(PieceStyle::English, piece);
    }
    if (!pending_.empty()) {
        send(itransStyle, pending_);
        pending_.clear();
    }
    // The returned mode is the cutter's state after the last segment, for the next line.
    return cutter.EnglishMode();
}

template <class Output>
bool ConverterFamily<Output>::Line(std::string_view line, bool englishMode, Chain chain, Grouping grouping)
{
    PrepareLine(line, prepared_);
    if (IsBlankText(prepared_)) {
        emptyText();
        return englishMode;
    }
    return pass(prepared_, englishMode, chain, grouping);
}

template <class Output>
bool ConverterFamily<Output>::Paragraph(std::string_view paragraph, bool englishMode)
{
    PrepareParagraph(paragraph, prepared_);
    if (IsBlankText(prepared_)) {
        emptyText();
        return englishMode;
    }
    const std::string_view trimmed = TrimText(prepared_);
    if (IsWholeEnglish(trimmed, englishMode)) {
        // One English segment: shown once, with no Devanagari and no
        // transliteration pass.
        firstSegmentOfLine_ = true;
        SegmentCutter cutter(trimmed, englishMode);
        Segment segment;
        while (cutter.Next(segment)) {
            // Any segment not of English kind is skipped here.
            if (segment.kind != SegmentKind::English || segment.text.empty())
                continue;
            const std::string_view piece = chains_.English(segment.text);
            if (!piece.empty())
                send(PieceStyle::English, piece);
        }
        return cutter.EnglishMode();
    }
    // Both passes start from the incoming English mode; the first pass's result is dropped and the
    // second pass's mode is returned.
    pass(prepared_, englishMode, Chain::Devanagari, Grouping::PendingRun);
    return pass(prepared_, englishMode, Chain::Transliteration, Grouping::PendingRun);
}

// Both outputs are instantiated here, where the member templates are defined.
template class ConverterFamily<ViewOutput>;
template class ConverterFamily<BatchOutput>;

} // namespace detail

using detail::Chain;
using detail::Grouping;

ViewConverter::ViewConverter(ViewSink &sink, OptionsSource options)
    : family_(std::move(options), detail::ViewOutput{sink, FirstOutput})
{
}

bool ViewConverter::ConvertDevanagariLine(std::string_view line, bool EnglishMode)
{
    // The view sends each converted piece at once, while the batch converter's lines group Itrans
    // pieces into pending runs.
    return family_.Line(line, EnglishMode, Chain::Devanagari, Grouping::PieceByPiece);
}

bool ViewConverter::ConvertTransliterationLine(std::string_view line, bool EnglishMode)
{
    return family_.Line(line, EnglishMode, Chain::Transliteration, Grouping::PieceByPiece);
}

bool ViewConverter::ConvertCombinedParagraph(std::string_view paragraph, bool EnglishMode)
{
    return family_.Paragraph(paragraph, EnglishMode);
}

BatchConverter::BatchConverter(BatchSink &sink, BatchRunState &state, OptionsSource options)
    : family_(std::move(options), detail::BatchOutput{sink, state})
{
}

bool BatchConverter::BatchConvertDevanagari(std::string_view line, bool EnglishMode)
{
    return family_.Line(line, EnglishMode, Chain::Devanagari, Grouping::PendingRun);
}

bool BatchConverter::BatchConvertTransliteration(std::string_view line, bool EnglishMode)
{
    return family_.Line(line, EnglishMode, Chain::Transliteration, Grouping::PendingRun);
}

bool BatchConverter::BatchConvertCombined(std::string_view paragraph, bool EnglishMode)
{
    return family_.Paragraph(paragraph, EnglishMode);
}

} // namespace kv::conversion
