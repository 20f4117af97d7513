// Forward conversion: each export and the whole Devanagari chain over the
// lines of bhagpur.itx, each line as one segment with the appended blank.
// Throughput is given in bytes of ITRANS input (bytes_per_second); the
// ligatures and iinsertion rows also show their own input rate (own_MB/s).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_corpus.hpp"
#include "kaveltor/kv.hpp"


namespace {

// Precomputes each stage's input, so each export is timed only on the output of the stage before
// it. The byte totals give every row the same ITRANS rate plus its own rate.
struct ForwardCorpus {
    std::vector<std::string> segments;   // line + one blank
    std::vector<std::string> afterChar;  // charidentification, trailing blank removed
    std::vector<std::string> afterShift; // iinsertion of that
    std::size_t itransBytes = 0, charBytes = 0, shiftBytes = 0;

    ForwardCorpus()
    {
        for (const std::string &line : kvbench::corpusLines("bhagpur.itx")) {
            segments.push_back(line + ' ');
            itransBytes += segments.back().size();
            // As in the chain, the trailing blank that charidentification keeps from the segment
            // is cut off before the text is stored and passed to iinsertion.
            std::string d = kv::charidentification(segments.back(), false);
            if (!d.empty() && d.back() == ' ')
                d.pop_back();
            charBytes += d.size();
            afterChar.push_back(d);
            afterShift.push_back(kv::iinsertion(d));
            shiftBytes += afterShift.back().size();
        }
    }
};

const ForwardCorpus &corpus()
{
    static const ForwardCorpus c;
    return c;
}

bool haveCorpus(benchmark::State &state)
{
    if (corpus().segments.empty()) {
        state.SkipWithError("corpus bhagpur.itx not found: skipped");
        return false;
    }
    return true;
}

// bytes_per_second always uses the ITRANS bytes, so the rows can be compared. The invariant rate
// multiplies ownBytes/1e6 by the iterations and divides by the time. For example, 2 MB of own
// input over 10 iterations in 0.5 s gives 40 own_MB/s.
void finish(benchmark::State &state, std::size_t itransBytes, std::size_t ownBytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * itransBytes));
    state.counters["own_MB/s"] = benchmark::Counter(static_cast<double>(ownBytes) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// Runs call(result, segment) over every segment of one input list.
template <typename Call>
void convertAll(benchmark::State &state, const std::vector<std::string> &inputs, std::size_t ownBytes,
                Call call)
{
    if (!haveCorpus(state))
        return;
    // One result buffer serves every call of the export and is freed after the loop.
    KvString r{nullptr, 0};
    for (auto _ : state)
        for (const std::string &s : inputs) {
            call(&r, s);
            benchmark::DoNotOptimize(r.data);
        }
    KvString_release(&r);
    finish(state, corpus().itransBytes, ownBytes);
}

void BM_charidentification(benchmark::State &state)
{
    convertAll(state, corpus().segments, corpus().itransBytes,
               [](KvString *r, const std::string &s) { charidentification(r, s.data(), s.size(), 0); });
}

void BM_iinsertion(benchmark::State &state)
{
    convertAll(state, corpus().afterChar, corpus().charBytes,
               [](KvString *r, const std::string &s) { iinsertion(r, s.data(), s.size()); });
}

void BM_ligatures(benchmark::State &state)
{
    convertAll(state, corpus().afterShift, corpus().shiftBytes,
               [](KvString *r, const std::string &s) { ligatures(r, s.data(), s.size(), 0, 0); });
}

void BM_Romanized(benchmark::State &state)
{
    convertAll(state, corpus().segments, corpus().itransBytes,
               [](KvString *r, const std::string &s) { Romanized(r, s.data(), s.size(), 0, 0); });
}

// The whole Devanagari chain per line, as the converters run it.
void BM_DevanagariChain(benchmark::State &state)
{
    if (!haveCorpus(state))
        return;
    const auto &c = corpus();
    KvString a{nullptr, 0}, b{nullptr, 0}, d{nullptr, 0};
    for (auto _ : state)
        for (const std::string &s : c.segments) {
            // This repeats the trim done in ForwardCorpus, but within the timed loop, so the chain
            // row includes the whole per-line work.
            charidentification(&a, s.data(), s.size(), 0);
            std::size_t n = a.length;
            if (n && a.data[n - 1] == ' ')
                --n;
            iinsertion(&b, a.data, n);
            ligatures(&d, b.data, b.length, 0, 0);
            benchmark::DoNotOptimize(d.data);
        }
    KvString_release(&a);
    KvString_release(&b);
    KvString_release(&d);
    // The whole chain's input is the ITRANS itself, so both of its rates use the same bytes.
    finish(state, c.itransBytes, c.itransBytes);
}

} // namespace

// The stages are listed in chain order, followed by the separate transliteration export and then
// the whole chain.
BENCHMARK(BM_charidentification)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_iinsertion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ligatures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Romanized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevanagariChain)->Unit(benchmark::kMillisecond);

