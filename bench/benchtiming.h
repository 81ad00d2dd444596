// What the frame and write benches share: one call timed onto the benchmark's
// manual clock, and the spread of those times as counters, ranked the way
// `fps --bench-frames` ranks its frames.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/frametimes.h"

namespace bench {

// Runs `work` once, gives its time to the manual clock and returns it in microseconds.
template <class Work>
double timeOnce(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(us * 1e-6);
    return us;
}

// The median and the 99th percentile of `us` as the counters "median_us" and "p99_us".
inline void countSpread(benchmark::State& state, const std::vector<double>& us) {
    state.counters["median_us"] = app::percentileOf(us, 0.5);
    state.counters["p99_us"] = app::percentileOf(us, 0.99);
}

}  // namespace bench
