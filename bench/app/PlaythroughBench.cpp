// Whole runs of the built program with the player bot (`--autoplay`),
// headless: one playthrough of level 1 from a fresh data folder, and a soak of
// twenty playthroughs in one process (portal, reset, reload), its resident
// memory sampled as each playthrough ends. The soak prints the samples and
// fails when memory grows from level to level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "FreshFolder.h"
#include "RunTimes.h"

namespace {

constexpr int kSoakPlaythroughs = 20;
// The soak's memory is judged over its last playthroughs: the first ones still
// fill the allocator's arenas, the store's page cache and the pools.
constexpr std::size_t kJudgedPlaythroughs = 10;
// Growth a level still called flat: one sample differs from the next by some
// tens of kB (pages the allocator takes and gives back), which moves the slope
// over ten samples by a few kB.
constexpr double kFlatKilobytesPerLevel = 16.0;

// The frames of the line the bot prints as a playthrough ends, or none.
std::optional<long long> PlaythroughFrames(const std::string& line) {
  static const std::regex ended("playthrough (\\d+) reached the portal in (\\d+) frames");
  std::smatch match;
  if (!std::regex_search(line, match, ended)) return std::nullopt;
  return std::stoll(match[2].str());
}

// One playthrough from a fresh folder, as a new player makes it.
void BM_HeadlessPlaythrough(benchmark::State& state) {
  bench::FreshFolder data("timberstone-bench-playthrough");
  long long frames = 0;
  const auto onePlaythrough = [&] {
    bench::ChildProgram child({"--headless", "--autoplay", "--data-dir", data.Emptied().string()}, true);
    frames = 0;
    while (const auto line = child.ReadLine()) {
      if (const auto ended = PlaythroughFrames(*line)) frames = *ended;
    }
    const int exitCode = child.Wait();
    const std::chrono::duration<double> took = bench::ChildProgram::Clock::now() - child.StartedAt();
    return exitCode == 0 && frames > 0 ? took.count() : -1.0;
  };
  bench::TimeRuns(state, onePlaythrough, "the bot did not finish its playthrough with exit 0");
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessPlaythrough)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Least-squares slope of the samples over their index.
double Slope(std::span<const double> samples) {
  const double n = static_cast<double>(samples.size());
  double sumX = 0.0, sumY = 0.0, sumXY = 0.0, sumXX = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double x = static_cast<double>(i);
    sumX += x;
    sumY += samples[i];
    sumXY += x * samples[i];
    sumXX += x * x;
  }
  const double spread = n * sumXX - sumX * sumX;
  return spread > 0.0 ? (n * sumXY - sumX * sumY) / spread : 0.0;
}

// Twenty playthroughs in one process: VmRSS read from /proc as the bot
// reports each one's end (the level reloaded and back at its first task).
// The growth a level is the slope over the last ten samples, and fails the
// case past kFlatKilobytesPerLevel; the slope over the first ten is given
// beside it.
void BM_SoakTwentyPlaythroughs(benchmark::State& state) {
  bench::FreshFolder data("timberstone-bench-soak");
  for (auto _ : state) {
    bench::ChildProgram child(
        {"--headless", "--autoplay", std::to_string(kSoakPlaythroughs), "--data-dir", data.Emptied().string()}, true);
    std::vector<double> residentKb;
    while (const auto line = child.ReadLine()) {
      const auto frames = PlaythroughFrames(*line);
      if (!frames) continue;
      const long resident = child.StatusKilobytes("VmRSS");
      residentKb.push_back(static_cast<double>(resident));
      std::printf("playthrough %2zu: %6lld frames, VmRSS %ld kB, VmHWM %ld kB\n", residentKb.size(), *frames, resident,
                  child.StatusKilobytes("VmHWM"));
      std::fflush(stdout);
    }
    const int exitCode = child.Wait();
    state.SetIterationTime(
        std::chrono::duration<double>(bench::ChildProgram::Clock::now() - child.StartedAt()).count());
    if (exitCode != 0 || residentKb.size() != kSoakPlaythroughs) {
      state.SkipWithError("the bot did not make its twenty playthroughs with exit 0");
      return;
    }
    const std::span<const double> samples(residentKb);
    const double growth = Slope(samples.last(kJudgedPlaythroughs));
    state.counters["first_kb"] = residentKb.front();
    state.counters["last_kb"] = residentKb.back();
    state.counters["early_growth_kb_per_level"] = Slope(samples.first(samples.size() - kJudgedPlaythroughs));
    state.counters["growth_kb_per_level"] = growth;
    if (growth > kFlatKilobytesPerLevel) {
      const std::string grows = "resident memory grows by " + std::to_string(growth) + " kB a level";
      state.SkipWithError(grows.c_str());
      return;
    }
  }
}
BENCHMARK(BM_SoakTwentyPlaythroughs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
