// Timing a call against a baseline in the same run, for the benchmarks' limit counters.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace bench {

// Seconds per call of f: the fastest of several batches of about 5 ms each, so that a
// moment of load on the machine does not count.
template <typename F>
double SecondsPerCall(F&& f) {
  using Clock = std::chrono::steady_clock;
  long calls = 1;
  for (;;) {  // enough calls for a batch of about 5 ms
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) f();
    if (Clock::now() - start >= std::chrono::milliseconds(5)) break;
    calls *= 2;
  }
  double best = 1e9;
  for (int batch = 0; batch < 15; ++batch) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) f();
    const std::chrono::duration<double> took = Clock::now() - start;
    best = std::min(best, took.count() / calls);
  }
  return best;
}

// Puts the call's time beside its baseline's: both in microseconds, their ratio, and
// the ratio it must stay within (or, for a lower limit, reach).
template <typename F, typename B>
void CompareWithBaseline(benchmark::State& state, F&& subject, B&& baseline, double limit) {
  const double subjectSeconds = SecondsPerCall(subject);
  const double baselineSeconds = SecondsPerCall(baseline);
  state.counters["us"] = subjectSeconds * 1e6;
  state.counters["baseline_us"] = baselineSeconds * 1e6;
  state.counters["ratio"] = subjectSeconds / baselineSeconds;
  state.counters["limit"] = limit;
}

}  // namespace bench
