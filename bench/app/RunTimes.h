#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

// Times each iteration with `oneRun`, which gives the run's own time in
// seconds, or a negative one when the run failed (the case is then marked
// with `failure`). The minimum is what the program costs, the median what a
// busy machine makes of it.
template <class OneRun>
void TimeRuns(benchmark::State& state, OneRun oneRun, const char* failure) {
  std::vector<double> runs;
  for (auto _ : state) {
    const double took = oneRun();
    if (took < 0.0) {
      state.SkipWithError(failure);
      return;
    }
    state.SetIterationTime(took);
    runs.push_back(took);
  }
  std::sort(runs.begin(), runs.end());
  state.counters["min_ms"] = runs.front() * 1e3;
  state.counters["median_ms"] = runs[runs.size() / 2] * 1e3;
}

}  // namespace bench
