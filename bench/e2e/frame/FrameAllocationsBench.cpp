#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "game/root/Game.h"
#include "platform/core/Log.h"

namespace {

constexpr std::int64_t kBootFrames = 300;

// Boots the game headless on the fixed clock with a fresh user data folder,
// runs it until the context scene has settled, then times frames.
void BM_SteadyHeadlessFrame(benchmark::State& state) {
  platform::Log::SetEcho(false);
  const auto folder = std::filesystem::temp_directory_path() / "timberstone-bench-frame";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::RuntimeSettings settings;
  settings.userDataFolder = folder;
  {
    auto game = std::make_unique<game::Game>(settings);
    platform::Engine& engine = game->GetEngine();
    engine.RunFrames(kBootFrames);
    const std::int64_t before = bench::AllocationCount();
    for (auto _ : state) engine.Step();
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = static_cast<double>(engine.ErrorCount());
  }
  std::filesystem::remove_all(folder);
  platform::Log::SetEcho(true);
}
BENCHMARK(BM_SteadyHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
