// Reverse conversion: the three Backscript exports over the font text that the
// forward chains make from bhagpur.itx (each line one call, as the reverse
// conversion window calls them per item), a single long line at two lengths
// to show linear time, and the round-trip rates over every corpus file.
// Throughput is in bytes of the export's own input (bytes_per_second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_corpus.hpp"
#include "kaveltor/kv.hpp"


namespace {

using Export = void (*)(KvString *, const char *, size_t);

// Runs fn over every input once per iteration and reports their byte rate.
void runOver(benchmark::State &state, Export fn, const std::vector<std::string> &inputs)
{
    std::size_t bytes = 0;
    for (const auto &s : inputs)
        bytes += s.size();
    KvString r{nullptr, 0};
    for (auto _ : state)
        for (const auto &s : inputs) {
            fn(&r, s.data(), s.size());
            benchmark::DoNotOptimize(r.data);
        }
    KvString_release(&r);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// One line of length state.range(0), made by repeating text.
void runLongLine(benchmark::State &state, Export fn, const std::string &text)
{
    if (text.empty()) {
        state.SkipWithError("no input text: skipped");
        return;
    }
    std::string line;
    const auto n = static_cast<std::size_t>(state.range(0));
    while (line.size() < n)
        line += text;
    line.resize(n);
    runOver(state, fn, {line});
    state.SetComplexityN(state.range(0));
}

// Long consonant runs with many rephs and short-i signs: the worst case for
// the two rules that move text (no forward library needed).
std::string rephClusterText()
{
    std::string s;
    for (int k = 0; k < 2000; ++k)
        s += "\x4B"; // half k
    for (int k = 0; k < 500; ++k)
        s += "\x52\x69\x53\x54\x72"; // reph, then i in front of s t r
    return s;
}

void BM_DevToItransString_RephClusterLine(benchmark::State &state)
{
    runLongLine(state, DevToItransString, rephClusterText());
}
BENCHMARK(BM_DevToItransString_RephClusterLine)
    ->Arg(256 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace


#include "../tests/backscript/chain.hpp"

namespace {

// The forward chains' output for every non-empty line of bhagpur.itx.
struct ReverseCorpus {
    std::vector<std::string> devanagari;
    std::vector<std::string> translit;
    std::string devanagariLine; // all of them joined by blanks
    std::string translitLine;

    ReverseCorpus()
    {
        const kvtest::ChainOptions o;
        for (const std::string &line : kvbench::corpusLines("bhagpur.itx")) {
            if (line.empty())
                continue;
            devanagari.push_back(kvtest::devanagariChain(line, o));
            translit.push_back(kvtest::translitChain(line, o));
            devanagariLine += devanagari.back() + ' ';
            translitLine += translit.back() + ' ';
        }
    }
};

const ReverseCorpus &corpus()
{
    static const ReverseCorpus c;
    return c;
}

bool haveCorpus(benchmark::State &state)
{
    if (corpus().devanagari.empty()) {
        state.SkipWithError("corpus bhagpur.itx not found: skipped");
        return false;
    }
    return true;
}

void BM_DevToItransString(benchmark::State &state)
{
    if (haveCorpus(state))
        runOver(state, DevToItransString, corpus().devanagari);
}
void BM_DevToTranslitString(benchmark::State &state)
{
    if (haveCorpus(state))
        runOver(state, DevToTranslitString, corpus().devanagari);
}
void BM_TranslitToItransString(benchmark::State &state)
{
    if (haveCorpus(state))
        runOver(state, TranslitToItransString, corpus().translit);
}
BENCHMARK(BM_DevToItransString);
BENCHMARK(BM_DevToTranslitString);
BENCHMARK(BM_TranslitToItransString);

void BM_DevToItransString_LongLine(benchmark::State &state)
{
    runLongLine(state, DevToItransString, corpus().devanagariLine);
}
void BM_DevToTranslitString_LongLine(benchmark::State &state)
{
    runLongLine(state, DevToTranslitString, corpus().devanagariLine);
}
void BM_TranslitToItransString_LongLine(benchmark::State &state)
{
    runLongLine(state, TranslitToItransString, corpus().translitLine);
}
BENCHMARK(BM_DevToItransString_LongLine)
    ->Arg(256 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevToTranslitString_LongLine)
    ->Arg(256 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslitToItransString_LongLine)
    ->Arg(256 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The ITRANS segments of a corpus line: "%" starts a comment and "##" opens
// or closes an English passage (which may run over several lines).
std::vector<std::string> itransSegments(const std::string &line, bool &english)
{
    std::vector<std::string> segments;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line.compare(i, 2, "##") == 0) {
            english = !english;
            ++i;
        } else if (!english && line[i] == '%') {
            break;
        } else if (!english) {
            current += line[i];
            continue;
        }
        if (!current.empty())
            segments.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty())
        segments.push_back(std::move(current));
    return segments;
}

// Lines that round-trip / lines with ITRANS, per corpus file, for the
// Devanagari and the transliteration round trip.
void BM_RoundTripRate(benchmark::State &state, const std::string &file)
{
    const kvtest::ChainOptions o;
    std::size_t lines = 0, devOk = 0, trOk = 0;
    for (auto _ : state) {
        lines = devOk = trOk = 0;
        bool english = false;
        for (const std::string &line : kvbench::corpusLines(file)) {
            const auto segments = itransSegments(line, english);
            if (segments.empty())
                continue;
            bool dev = true, tr = true;
            for (const auto &s : segments) {
                dev = dev && kvtest::devanagariRoundTrip(s, o).ok();
                tr = tr && kvtest::translitRoundTrip(s, o).ok();
            }
            ++lines;
            devOk += dev;
            trOk += tr;
        }
    }
    if (lines == 0) {
        state.SkipWithError("no ITRANS lines");
        return;
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["dev_roundtrip_%"] = 100.0 * static_cast<double>(devOk) / static_cast<double>(lines);
    state.counters["translit_roundtrip_%"] = 100.0 * static_cast<double>(trOk) / static_cast<double>(lines);
    std::printf("round trip %s: Devanagari %zu/%zu, transliteration %zu/%zu lines\n", file.c_str(), devOk,
                lines, trOk, lines);
}

const bool kRoundTripRegistered = [] {
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(KV_CORPUS_DIR, ec))
        if (entry.path().extension() == ".itx")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const auto &f : files)
        benchmark::RegisterBenchmark(("BM_RoundTripRate/" + f).c_str(), BM_RoundTripRate, f)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
    if (files.empty())
        benchmark::RegisterBenchmark("BM_RoundTripRate", [](benchmark::State &state) {
            state.SkipWithError("corpus folder not found: skipped");
        });
    return true;
}();

} // namespace

