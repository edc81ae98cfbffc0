// The cost of level 1 headless: one frame with the player walking (after a
// warm-up) and what it allocates, and the load of the level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/scenes/IBXScenesService.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXScenes.h"
#include "game/root/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {

constexpr std::int64_t kWarmUpFrames = 600;
// A square walk around the spawn point, a second a side, as a person steers
// with the joystick: the sides are long enough that most frames hold it still.
constexpr const char* kSquareWalk =
    "joystick 1 0 64\n"
    "joystick 0 1 64\n"
    "joystick -1 0 64\n"
    "joystick 0 -1 64\n";

std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

constexpr const char* kLevelScene = "scenes/Levels/Level 1.json";

// The game booted headless until its level flow has made level 1 the active scene; null when it did not.
std::unique_ptr<game::Game> BootToLevel(const std::filesystem::path& folder, platform::Scene*& level) {
  platform::RuntimeSettings settings;
  settings.userDataFolder = folder;
  auto game = std::make_unique<game::Game>(settings);
  platform::Engine& engine = game->GetEngine();
  for (int frame = 0; frame < 900; ++frame) {
    level = engine.FindSceneByPath(kLevelScene);
    if (level != nullptr && engine.ActiveScene() == level) return game;
    engine.Step();
  }
  return nullptr;
}

// Loads level 1 through the scene service; the frames it took, or -1.
int LoadLevel(game::Game& game) {
  bool loaded = false;
  brevix::BXContextRoot::Container()->Resolve<brevix::IBXScenesService>()->LoadScene(
      game::BXScenes::Levels__Level_1, true, [&loaded](platform::Scene&) { loaded = true; });
  for (int frame = 0; frame < 600; ++frame) {
    if (loaded) return frame;
    game.GetEngine().Step();
  }
  return -1;
}

// Unloads level 1 through the scene service and lets its objects go.
bool UnloadLevel(game::Game& game) {
  bool unloaded = false;
  brevix::BXContextRoot::Container()->Resolve<brevix::IBXScenesService>()->UnloadScene(
      game::BXScenes::Levels__Level_1, [&unloaded] { unloaded = true; });
  for (int frame = 0; frame < 600 && !unloaded; ++frame) game.GetEngine().Step();
  game.GetEngine().Step();
  return unloaded;
}

void BM_WalkingFrame(benchmark::State& state) {
  platform::Log::SetEcho(false);
  const auto folder = FreshFolder("timberstone-bench-level-walk");
  {
    platform::Scene* level = nullptr;
    auto game = BootToLevel(folder, level);
    if (!game) {
      state.SkipWithError("the level flow did not load level 1");
      return;
    }
    platform::Engine& engine = game->GetEngine();
    std::string script;
    for (int lap = 0; lap < 1000; ++lap) script += kSquareWalk;
    game::InputScriptPlayer player(engine, game->GetRuntime().Events(), game::ParseInputScript(script, "square walk"));
    engine.RunFrames(kWarmUpFrames);

    platform::GameObject* walker = level->FindRoot("Player");
    platform::Vec3 last = walker->GetTransform().Position();
    float walked = 0.0f;
    std::int64_t allocatingFrames = 0;
    const std::int64_t before = bench::AllocationCount();
    for (auto _ : state) {
      const std::int64_t frameStart = bench::AllocationCount();
      engine.Step();
      allocatingFrames += bench::AllocationCount() != frameStart ? 1 : 0;
      const platform::Vec3 now = walker->GetTransform().Position();
      walked += glm::length(now - last);
      last = now;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["allocating_frames"] =
        benchmark::Counter(static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations);
    state.counters["walked_per_frame"] = benchmark::Counter(walked, benchmark::Counter::kAvgIterations);
    state.counters["errors"] = static_cast<double>(engine.ErrorCount());
  }
  std::filesystem::remove_all(folder);
  platform::Log::SetEcho(true);
}
BENCHMARK(BM_WalkingFrame)->Unit(benchmark::kMicrosecond);

// Loading level 1 into the booted game, from the call to the frame after the
// scene is there: reading and checking the file, making its objects, and the
// navigation mesh built from them (also given on its own). Frames run on the
// fixed clock, so the figure is the wall time of those frames.
void BM_LoadLevel(benchmark::State& state) {
  platform::Log::SetEcho(false);
  const auto folder = FreshFolder("timberstone-bench-level-load");
  {
    platform::Scene* level = nullptr;
    auto game = BootToLevel(folder, level);
    if (!game || !UnloadLevel(*game)) {
      state.SkipWithError("the level flow did not load level 1, or it did not unload");
      return;
    }
    int frames = 0;
    double buildSeconds = 0.0;
    int builds = 0;
    for (auto _ : state) {
      frames = LoadLevel(*game);
      if (frames < 0) {
        state.SkipWithError("level 1 did not load");
        break;
      }
      // The navigation mesh is built in the next frame, at its navigation stage.
      game->GetEngine().Step();
      state.PauseTiming();
      buildSeconds += game->GetRuntime().Navigation().LastBuildSeconds();
      ++builds;
      UnloadLevel(*game);
      state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["navmesh_build_ms"] = builds > 0 ? 1000.0 * buildSeconds / builds : 0.0;
    state.counters["errors"] = static_cast<double>(game->GetEngine().ErrorCount());
  }
  std::filesystem::remove_all(folder);
  platform::Log::SetEcho(true);
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
