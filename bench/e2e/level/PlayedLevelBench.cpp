// Level 1 as the player bot plays it (`--autoplay`), headless on the fixed
// clock: the bot is brought to a point of the playthrough (a second into the
// first task, the chain half done, the last task with every other building at
// its top level), then frames of its play are timed, on level 1 and on a
// generated level with ten times its trees, rocks and houses. The time given
// is the game's share of each frame; the bot's own (reading the level,
// planning its path, the finger's input) is the bot_us counter, and
// allocations are counted the same two ways. The cpu_us counters are the
// thread's processor time, which a loaded machine does not inflate: the worst
// frame by the wall clock is often only a moment the thread was put aside. Each case boots a game of its own;
// on a shared machine run it with --benchmark_repetitions=5 and read the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/level/BiggerLevel.h"
#include "bench/support/level/LevelBuildings.h"
#include "bench/support/level/LevelRun.h"
#include "bench/support/level/TimedBot.h"
#include "platform/core/Engine.h"

namespace {

// What the timed frames of a case came to, as counters.
class PlayedFrames {
 public:
  explicit PlayedFrames(std::int64_t frames) {
    gameSeconds_.reserve(static_cast<std::size_t>(frames));
    gameCpuSeconds_.reserve(static_cast<std::size_t>(frames));
  }

  void Add(const bench::FrameCost& cost) {
    gameSeconds_.push_back(cost.GameSeconds());
    gameCpuSeconds_.push_back(cost.GameCpuSeconds());
    botSeconds_ += cost.botSeconds;
    allocations_ += cost.GameAllocations();
    botAllocations_ += cost.botAllocations;
    allocatingFrames_ += cost.GameAllocations() > 0 ? 1 : 0;
  }

  void Report(benchmark::State& state) {
    if (gameSeconds_.empty()) return;
    const auto average = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["bot_us"] = average(botSeconds_ * 1e6);
    state.counters["allocations"] = average(static_cast<double>(allocations_));
    state.counters["allocating_frames"] = average(static_cast<double>(allocatingFrames_));
    state.counters["bot_allocations"] = average(static_cast<double>(botAllocations_));
    const auto median = [](std::vector<double>& seconds) {
      std::sort(seconds.begin(), seconds.end());
      return seconds[seconds.size() / 2] * 1e6;
    };
    state.counters["median_us"] = median(gameSeconds_);
    state.counters["worst_us"] = gameSeconds_.back() * 1e6;
    double cpuTotal = 0.0;
    for (const double seconds : gameCpuSeconds_) cpuTotal += seconds;
    state.counters["cpu_us"] = average(cpuTotal * 1e6);
    state.counters["median_cpu_us"] = median(gameCpuSeconds_);
    state.counters["worst_cpu_us"] = gameCpuSeconds_.back() * 1e6;
  }

 private:
  std::vector<double> gameSeconds_;
  std::vector<double> gameCpuSeconds_;
  double botSeconds_ = 0.0;
  std::int64_t allocations_ = 0;
  std::int64_t botAllocations_ = 0;
  std::int64_t allocatingFrames_ = 0;
};

// Argument: how many times level 1's trees, rocks and houses the level holds.
void BM_PlayedFrame(benchmark::State& state, bench::PlayPhase phase) {
  const int scale = static_cast<int>(state.range(0));
  const bench::QuietRun run("timberstone-bench-level-played");
  const bench::BiggerLevel assets(std::filesystem::temp_directory_path() / "timberstone-bench-level-played-assets",
                                  scale);
  {
    auto game = bench::StartGame(run.Folder(), assets.Assets());
    bench::TimedBot bot(*game);
    if (!bot.PlayTo(phase)) {
      state.SkipWithError(("the bot did not get there: " + bot.Bot().Where()).c_str());
      return;
    }
    const int firstTask = bot.TaskIndex();
    PlayedFrames frames(state.max_iterations);
    for (auto _ : state) {
      const bench::FrameCost cost = bot.Step();
      state.SetIterationTime(cost.GameSeconds());
      frames.Add(cost);
    }
    frames.Report(state);
    const bench::LevelCensus census = bench::TakeCensus();
    state.counters["first_task"] = firstTask + 1;
    state.counters["last_task"] = bot.TaskIndex() + 1;
    state.counters["buildings_built"] = census.buildingsBuilt;
    state.counters["items"] = census.items;
    state.counters["entities"] = census.entities;
    state.counters["bot_failed"] = bot.Bot().Failed() ? 1 : 0;
    state.counters["errors"] = static_cast<double>(game->GetEngine().ErrorCount());
  }
}
// Level 1 and the ten-times level, timed on the game's share of the frame.
void OnBothLevels(benchmark::internal::Benchmark* cases) {
  cases->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_PlayedFrame, start, bench::PlayPhase::Start)->Apply(OnBothLevels)->Iterations(1024);
BENCHMARK_CAPTURE(BM_PlayedFrame, middle, bench::PlayPhase::Middle)->Apply(OnBothLevels)->Iterations(2048);
BENCHMARK_CAPTURE(BM_PlayedFrame, built, bench::PlayPhase::Built)->Apply(OnBothLevels)->Iterations(2048);

}  // namespace
