// Growth checks for the "stays linear" tests, without a bound in seconds.
//
// The same work runs on an input of size n and on one of size 16 n: a linear
// algorithm takes about 16 times as long on the larger one, a quadratic one
// about 256 times. The check fails above 64 times, which leaves a factor of
// four for noise either way. Each size is timed as the best of a few runs,
// small and large taking turns so that both see the same conditions, on the
// CPU time of the calling thread, which other processes on a busy machine do
// not lengthen. The work has to run on the calling thread.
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
#include <ctime>
#include <malloc.h>
#include <string>

namespace kvtest {

inline constexpr int kGrowthFactor = 16;
inline constexpr double kGrowthBound = 64.0;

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

// Calls run(large) once, then run(small) and run(large) in turns, `rounds`
// times each, and expects the best time on `large` (kGrowthFactor times the
// size of `small`) to stay below kGrowthBound times the best time on
// `small`. `what` names the work in the failure message.
template <class Input, class Run>
void expectLinearGrowth(const Input &small, const Input &large, Run &&run, const std::string &what, int rounds = 5)
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    run(large);
    double bestSmall = 1e9, bestLarge = 1e9;
    for (int k = 0; k < rounds; ++k) {
        double t0 = threadSeconds();
        run(small);
        bestSmall = std::min(bestSmall, threadSeconds() - t0);
        t0 = threadSeconds();
        run(large);
        bestLarge = std::min(bestLarge, threadSeconds() - t0);
    }
    EXPECT_LT(bestLarge, kGrowthBound * bestSmall)
        << what << ": " << bestSmall << " s of CPU time for n, " << bestLarge << " s for " << kGrowthFactor
        << " n (a linear algorithm takes about " << kGrowthFactor << " times as long)";
}

} // namespace kvtest
