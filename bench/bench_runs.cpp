// Long runs that once took time quadratic in their length: «a» followed by n
// «r» in charidentification (each r of the run is a reph of the rest of the
// run), and «a» followed by n reph markers «.r» in Romanized (each marker
// moves an r in front of all the markers before it). The argument is n;
// throughput is in bytes of input.
#include <benchmark/benchmark.h>

#include <string>

#include "kaveltor/exports.h"

namespace {

template <typename Call>
void convertRun(benchmark::State &state, const std::string &text, Call call)
{
    KvString r{nullptr, 0};
    for (auto _ : state) {
        call(&r, text);
        benchmark::DoNotOptimize(r.data);
    }
    KvString_release(&r);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_charidentification_RunOfR(benchmark::State &state)
{
    const std::string text = "a" + std::string(static_cast<std::size_t>(state.range(0)), 'r');
    convertRun(state, text, [](KvString *r, const std::string &s) { charidentification(r, s.data(), s.size(), 0); });
}
BENCHMARK(BM_charidentification_RunOfR)->Arg(40000)->Arg(400000)->Arg(4000000)->Unit(benchmark::kMillisecond);

void BM_Romanized_RunOfRephMarkers(benchmark::State &state)
{
    std::string text = "a";
    for (int64_t k = 0; k < state.range(0); ++k)
        text += ".r";
    convertRun(state, text, [](KvString *r, const std::string &s) { Romanized(r, s.data(), s.size(), 0, 0); });
}
BENCHMARK(BM_Romanized_RunOfRephMarkers)->Arg(40000)->Arg(400000)->Arg(4000000)->Unit(benchmark::kMillisecond);

} // namespace
