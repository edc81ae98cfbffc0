#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/root/Game.h"
#include "platform/core/Log.h"

namespace {

// From nothing to the first frame of the context scene: the runtime, the boot
// scene, the loading screen and the context scene's creation (databases bound,
// services injected), headless on the fixed clock, with a fresh store.
void BM_ColdBootToContextScene(benchmark::State& state) {
  platform::Log::SetEcho(false);
  const auto folder = std::filesystem::temp_directory_path() / "timberstone-bench-boot";
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::RuntimeSettings settings;
    settings.userDataFolder = folder;
    state.ResumeTiming();

    auto game = std::make_unique<game::Game>(settings);
    platform::Engine& engine = game->GetEngine();
    while (engine.FindSceneByPath("scenes/Context.json") == nullptr && engine.GetTime().FrameCount() < 1000) {
      engine.Step();
    }
    engine.Step();
    frames = engine.GetTime().FrameCount();

    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  platform::Log::SetEcho(true);
}
BENCHMARK(BM_ColdBootToContextScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
