// The converters over bhagpur.itx: each batch converter into an in-memory
// RTF output, the view line converters into a sink that only counts, and,
// for comparison, the library chains alone on each whole line. Throughput is
// in bytes of ITRANS input.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench_corpus.hpp"


#include "kaveltor/conversion/batchformat.hpp"
#include "kaveltor/conversion/batchrun.hpp"
#include "kaveltor/conversion/converters.hpp"
#include "kaveltor/kv.hpp"

namespace {

using namespace kv::conversion;

// Holds bhagpur.itx in the three forms the rows need: the whole text for the batch stream reader,
// the split lines for the view converters, and the lines with a blank added for the chains. It is
// built once, so the file is read outside every timed loop.
struct Corpus {
    std::string text;
    std::vector<std::string> lines;
    std::vector<std::string> segments; // line + one blank, for the chains alone
    // Both members read the same file. When it is absent, text and lines are both empty, and
    // haveCorpus skips on the empty text.
    Corpus() : text(kvbench::corpusFile("bhagpur.itx")), lines(kvbench::corpusLines("bhagpur.itx"))
    {
        for (const std::string &l : lines)
            segments.push_back(l + ' ');
    }
};

const Corpus &corpus()
{
    static const Corpus c;
    return c;
}

bool haveCorpus(benchmark::State &state)
{
    if (corpus().text.empty()) {
        state.SkipWithError("corpus bhagpur.itx not found: skipped");
        return false;
    }
    return true;
}

// The formatter, converter and step list are built once. Each iteration clears out, resets run and
// opens a new stream, so every pass writes a full RTF document (head, converted lines, tail) from
// the same starting state.
void batch(benchmark::State &state, ConversionType type)
{
    if (!haveCorpus(state))
        return;
    std::string out;
    BatchRunState run;
    BatchFormatter formatter(SaveOption::Rtf, run, out);
    BatchConverter converter(formatter, run);
    BatchFileSteps steps;
    for (auto _ : state) {
        out.clear();
        // The state is reset before WriteHead, so the head is written against a fresh run rather
        // than the previous pass's state.
        run = BatchRunState{};
        formatter.WriteHead();
        // A new stream is needed for each pass because the reader consumes it to the end.
        std::istringstream in(corpus().text);
        StreamLineReader reader(in);
        ConvertInputFile(reader, type, converter, steps);
        formatter.WriteTail();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().text.size()));
    // out still holds the last pass's RTF after the loop, so out_bytes is the size of one full
    // output.
    state.counters["out_bytes"] = static_cast<double>(out.size());
}

void BM_BatchConvertDevanagari(benchmark::State &state) { batch(state, ConversionType::Devanagari); }
void BM_BatchConvertTransliteration(benchmark::State &state) { batch(state, ConversionType::Transliteration); }
void BM_BatchConvertCombined(benchmark::State &state) { batch(state, ConversionType::Combined); }

// Keeps no text, only sums the bytes it is handed and counts the line breaks, so the view rows
// time the converter and not the building of output.
struct CountingViewSink : ViewSink {
    std::size_t bytes = 0, breaks = 0;
    void AddLineBreak(bool, bool, bool) override { ++breaks; }
    void AddDevanagari(std::string_view t) override { bytes += t.size(); }
    void AddTransliteration(std::string_view t) override { bytes += t.size(); }
    void AddEnglish(std::string_view t) override { bytes += t.size(); }
};

void view(benchmark::State &state, bool devanagari)
{
    if (!haveCorpus(state))
        return;
    CountingViewSink sink;
    ViewConverter converter(sink);
    // Each line counts one extra byte for the line end the splitter dropped. For a file with LF
    // ends and a final newline, this equals the file size; a file with CR LF ends counts one byte
    // less per line.
    std::size_t input = 0;
    for (const std::string &l : corpus().lines)
        input += l.size() + 1;
    for (auto _ : state) {
        // english and FirstOutput start over on each pass, as in a fresh document. Each call
        // returns the English state, and it is passed to the next line, so a "##" passage spanning
        // lines stays English.
        bool english = false;
        converter.FirstOutput = true;
        for (const std::string &l : corpus().lines)
            english = devanagari ? converter.ConvertDevanagariLine(l, english)
                                 : converter.ConvertTransliterationLine(l, english);
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input));
}

void BM_ConvertDevanagariLine(benchmark::State &state) { view(state, true); }
void BM_ConvertTransliterationLine(benchmark::State &state) { view(state, false); }

// The chains alone: each line as one segment, no tokenizer, no sink.
void BM_ChainDevanagariAlone(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    KvString a{nullptr, 0}, b{nullptr, 0}, c{nullptr, 0};
    std::size_t input = 0;
    for (const std::string &s : corpus().segments)
        input += s.size();
    for (auto _ : state)
        for (const std::string &s : corpus().segments) {
            charidentification(&a, s.data(), s.size(), 0);
            std::size_t n = a.length;
            // The blank that was added to the segment is cut from charidentification's result
            // before iinsertion, and the n check keeps an empty result from being indexed.
            if (n && a.data[n - 1] == ' ')
                --n;
            iinsertion(&b, a.data, n);
            ligatures(&c, b.data, b.length, 0, 0);
            benchmark::DoNotOptimize(c.data);
        }
    // The three buffers are reused by every call in the loop and freed once here.
    KvString_release(&a);
    KvString_release(&b);
    KvString_release(&c);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input));
}

void BM_ChainTransliterationAlone(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    KvString r{nullptr, 0};
    std::size_t input = 0;
    for (const std::string &s : corpus().segments)
        input += s.size();
    for (auto _ : state)
        for (const std::string &s : corpus().segments) {
            Romanized(&r, s.data(), s.size(), 0, 0);
            benchmark::DoNotOptimize(r.data);
        }
    KvString_release(&r);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input));
}

} // namespace

// Rows are listed per script, from the chain alone to the view converter to the full batch
// converter, so each layer's cost shows against the one below it.
BENCHMARK(BM_ChainDevanagariAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertDevanagariLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchConvertDevanagari)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainTransliterationAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertTransliterationLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchConvertTransliteration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchConvertCombined)->Unit(benchmark::kMillisecond);

