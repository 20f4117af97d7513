// Growth checks for the "stays linear" tests, without a bound in seconds.
//
// The same work runs on an input of size n and on one of size 16 n: a linear
// algorithm takes about 16 times as long on the larger one, a quadratic one
// about 256 times. The check fails above 64 times, which leaves a factor of
// four for noise either way.
//
// What is compared is the CPU time of the calling thread, which other
// processes on a busy machine do not lengthen, but which they can still
// stretch (shared caches, a busy sibling core, interrupts). So that a sample
// is never a few microseconds long, the small input runs 16 times in one
// sample: a sample of either size then holds about the same work when the
// growth is linear, and 16 times more on the large input when it is
// quadratic. Small and large samples take turns so that both see the same
// conditions, and each size keeps its best sample. A ratio above the bound
// is measured again with more samples (up to kGrowthAttempts times, the best
// samples kept over all of them), after a pause that grows from attempt to
// attempt and on fresh copies of the inputs: a busy spell of the machine
// (memory reclaimed, caches taken by other programs) can slow every sample
// of a few milliseconds, so a later attempt has to come after it; and where
// the buffers of one run happen to lie against each other can slow every
// run on the same input for as long as the process lives (seen: one input
// of 32 KiB twelve times slower than usual, on every sample of the test
// program, in one run of the whole suite out of five). A linear algorithm
// that either made look slow comes under the bound on a later attempt; a
// quadratic one stays above it on every attempt, as noise only ever makes a
// sample longer. The failure message gives the page faults of the samples.
//
// Page faults are slow and uneven on a busy virtual machine, and a small
// input can reuse freed memory where a large one cannot: the comparison keeps
// freed memory in the process (for the rest of the test program), and a
// first untimed run on the large input makes room for all later runs.
//
// Sanitizers slow some operations far more than others, so the ratio means
// nothing there: tests call growthComparable() and skip the comparison when
// it is false, after running their checks of the results.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <string>
#include <thread>
#include <vector>

namespace kvtest {

inline constexpr int kGrowthFactor = 16;
inline constexpr double kGrowthBound = 64.0;
// Measurements of a comparison that comes out above the bound.
inline constexpr int kGrowthAttempts = 6;

// False in sanitizer builds (KV_SANITIZE is defined for the tests there).
inline constexpr bool growthComparable()
{
#ifdef KV_SANITIZE
    return false;
#else
    return true;
#endif
}

inline double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Page faults of the calling thread so far.
inline long threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The best CPU time of the calling thread over `rounds` samples of each
// size, taking turns; a sample of `small` runs it kGrowthFactor times.
struct GrowthSamples {
    double small = 1e9, large = 1e9; // seconds, best so far
    long smallFaults = 0, largeFaults = 0; // page faults of the samples so far
    double ratio() const { return large * kGrowthFactor / small; }
};

template <class Input, class Run>
void sampleGrowth(GrowthSamples &best, const Input &small, const Input &large, Run &run, int rounds)
{
    for (int k = 0; k < rounds; ++k) {
        long f0 = threadFaults();
        double t0 = threadSeconds();
        for (int r = 0; r < kGrowthFactor; ++r)
            run(small);
        best.small = std::min(best.small, threadSeconds() - t0);
        best.smallFaults += threadFaults() - f0;
        f0 = threadFaults();
        t0 = threadSeconds();
        run(large);
        best.large = std::min(best.large, threadSeconds() - t0);
        best.largeFaults += threadFaults() - f0;
    }
}

// Calls run(large) once, then samples both sizes, and expects the time on
// `large` (kGrowthFactor times the size of `small`) to stay below
// kGrowthBound times the time on `small`. `what` names the work in the
// failure message.
template <class Input, class Run>
void expectLinearGrowth(const Input &small, const Input &large, Run &&run, const std::string &what, int rounds = 5)
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    run(large);
    GrowthSamples best;
    sampleGrowth(best, small, large, run, rounds);
    for (int attempt = 2; attempt <= kGrowthAttempts && best.ratio() >= kGrowthBound; ++attempt) {
        // 20, 80, 320, 1280 and 5120 ms: under 7 s for a check that fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 << (2 * attempt - 2)));
        // Fresh copies of the inputs at other addresses (a block of a size
        // of its own is taken first), so that the memory of this attempt is
        // laid out anew against the caches.
        std::vector<char> spacer(std::size_t(attempt) * 4160);
        asm volatile("" : : "r"(spacer.data()) : "memory"); // kept: the block is not optimised away
        const Input smallCopy = small, largeCopy = large;
        sampleGrowth(best, smallCopy, largeCopy, run, rounds * attempt);
    }
    EXPECT_LT(best.ratio(), kGrowthBound)
        << what << ": " << best.small / kGrowthFactor << " s of CPU time for n, " << best.large << " s for "
        << kGrowthFactor << " n (a linear algorithm takes about " << kGrowthFactor << " times as long); page faults "
        << best.smallFaults << " in the samples of n, " << best.largeFaults << " in those of " << kGrowthFactor << " n";
}

} // namespace kvtest
