// The cost of level 1 headless: one frame with the player walking (after a
// warm-up) and what it allocates, one frame of gathering, a frame with every
// building built and the house income running (on level 1 and on generated
// levels with five and ten times its trees, rocks and houses), the load of
// the level, and the boot to it. PlayedLevelBench.cpp has the player bot's
// playthrough.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/level/BiggerLevel.h"
#include "bench/support/level/LevelBuildings.h"
#include "bench/support/level/LevelRun.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/IBXWorldsService.h"
#include "framework/pools/IBXPoolsService.h"
#include "framework/scenes/IBXScenesService.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXScenes.h"
#include "game/data/generated/BXTags.h"
#include "game/root/Game.h"
#include "game/services/CraftResourcesService.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/IsCrafting.h"
#include "platform/assets/AssetStore.h"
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

// BootToLevel, or the benchmark marked skipped and null.
std::unique_ptr<game::Game> BootToLevelOrSkip(
    benchmark::State& state, const bench::QuietRun& run, platform::Scene*& level,
    const std::filesystem::path& assets = platform::AssetStore::DefaultRoot()) {
  auto game = bench::BootToLevel(run.Folder(), level, assets);
  if (!game) state.SkipWithError("the level flow did not load level 1");
  return game;
}

// Loads level 1 through the scene service; the frames it took, or -1.
int LoadLevel(game::Game& game) {
  bool loaded = false;
  brevix::BXContextRoot::Container()->Resolve<brevix::IBXScenesService>()->LoadScene(
      game::BXScenes::Levels_Level_1, true, [&loaded](platform::Scene&) { loaded = true; });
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
      game::BXScenes::Levels_Level_1, [&unloaded] { unloaded = true; });
  for (int frame = 0; frame < 600 && !unloaded; ++frame) game.GetEngine().Step();
  game.GetEngine().Step();
  return unloaded;
}

void BM_WalkingFrame(benchmark::State& state) {
  const bench::QuietRun run("timberstone-bench-level-walk");
  {
    platform::Scene* level = nullptr;
    auto game = BootToLevelOrSkip(state, run, level);
    if (!game) return;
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
}
BENCHMARK(BM_WalkingFrame)->Unit(benchmark::kMicrosecond);

// Items flying into the player at once in the gathering frame, and lying on the ground out of anyone's reach.
constexpr int kItemsInFlight = 50;
constexpr int kItemsOnTheGround = 100;

// A pooled item at the position; null when the pool gave none.
platform::GameObject* SpawnItem(brevix::IBXPoolsService& pools, const brevix::BXPrefab& prefab, platform::Vec3 at) {
  brevix::BXPrefabSpawnSettings settings;
  settings.Position = at;
  platform::GameObject* object = nullptr;
  return pools.Spawn(prefab, settings, object) ? object : nullptr;
}

// One frame of level 1 while the player works the first tree (walked there by
// the joystick; the tree wears down, throws its logs, which fly in, and rises
// again after a second, so that most frames are crafting frames), with 100 landed
// logs lying away from it and 50 coins flying into the
// player (topped up between frames, outside the timing): each arrival counts
// and saves the wallet, as a pick does.
void BM_GatheringFrame(benchmark::State& state) {
  const bench::QuietRun run("timberstone-bench-level-gather");
  {
    platform::Scene* level = nullptr;
    auto game = BootToLevelOrSkip(state, run, level);
    if (!game) return;
    platform::Engine& engine = game->GetEngine();
    brevix::BXContainer& container = *brevix::BXContextRoot::Container();
    auto& pools = *container.Resolve<brevix::IBXPoolsService>();
    platform::ecs::World& world = container.Resolve<brevix::IBXWorldsService>()->Default();
    engine.Step();  // the level's objects start and make their entities
    const platform::ecs::PackedEntity player =
        level->FindRoot("Player")->GetBehaviour<brevix::BXEntity>()->PackedEntity();
    game::InputScriptPlayer walk(engine, game->GetRuntime().Events(),
                                 game::ParseInputScript("joystick 0 1 26\njoystick -1 0 70\n", "to the first tree"));
    for (int frame = 0; frame < 300 && !world.GetPool<game::IsCrafting>().Has(player.id); ++frame) engine.Step();
    if (!world.GetPool<game::IsCrafting>().Has(player.id)) {
      state.SkipWithError("the player did not start working the first tree");
      return;
    }
    const platform::ecs::Entity tree = level->FindRoot("Tree 1")->GetBehaviour<brevix::BXEntity>()->PackedEntity().id;
    game::CraftResourcePoint& point = world.GetPool<game::CraftResourcePoint>().Get(tree);
    point.minRespawnTime = 1.0f;
    point.maxRespawnTime = 1.0f;
    for (int k = 0; k < kItemsOnTheGround; ++k) {
      // Two units apart, where nothing admits them: their zones still meet the player's body and each other.
      const platform::Vec3 at{-2.0f + 2.0f * static_cast<float>(k % 10), 0.0f,
                              2.0f + 2.0f * static_cast<float>(k / 10)};
      if (platform::GameObject* item = SpawnItem(pools, game::BXPrefabs::Craft_Resource_Wood, at)) {
        platform::ecs::Entity entity = 0;
        if (brevix::BXEntityMappingService::GetEntity(*item, &world, entity)) {
          world.GetPool<game::CraftResourceReady>().GetOrAdd(entity);
        }
      }
    }
    const platform::Vec3 beside =
        level->FindRoot("Player")->GetTransform().Position() + platform::Vec3{0.5f, 0.0f, 0.5f};
    auto& picked = world.Filter<game::CraftResourcePicked>().End();
    // The coins laid down here are taken in the next frame's list, beside the flights already under way.
    auto topUp = [&] {
      for (int k = picked.Count(); k < kItemsInFlight; ++k) {
        platform::GameObject* coin = SpawnItem(pools, game::BXPrefabs::Craft_Resource_Money, beside);
        platform::ecs::Entity entity = 0;
        if (coin == nullptr || !brevix::BXEntityMappingService::GetEntity(*coin, &world, entity)) break;
        world.GetPool<game::CraftResourceReady>().GetOrAdd(entity);
        world.GetPool<game::CanInteract>().GetOrAdd(entity).InteractingPackedEntity.Add(player);
      }
    };
    for (int frame = 0; frame < 120; ++frame) {
      topUp();
      engine.Step();
    }
    auto* wallet = container.Resolve<game::CraftResourcesService>();
    const int moneyBefore = wallet->GetResourceCount(game::BXTags::Resource_Money);
    double inFlight = 0.0;
    std::int64_t crafting = 0;
    std::int64_t allocations = 0;
    for (auto _ : state) {
      state.PauseTiming();
      topUp();
      inFlight += static_cast<double>(picked.Count());
      state.ResumeTiming();
      const std::int64_t frameStart = bench::AllocationCount();
      engine.Step();
      allocations += bench::AllocationCount() - frameStart;
      crafting += world.GetPool<game::IsCrafting>().Has(player.id) ? 1 : 0;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["arrivals"] =
        benchmark::Counter(static_cast<double>(wallet->GetResourceCount(game::BXTags::Resource_Money) - moneyBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["in_flight"] = benchmark::Counter(inFlight, benchmark::Counter::kAvgIterations);
    state.counters["crafting_share"] =
        benchmark::Counter(static_cast<double>(crafting), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = static_cast<double>(engine.ErrorCount());
  }
}
BENCHMARK(BM_GatheringFrame)->Unit(benchmark::kMicrosecond);

// A frame of level 1 with every building built, the wheels turning and the
// houses throwing coins onto their piles (which fill, and are then checked
// again every half delay), the player walking its square. Argument: how many
// times level 1's trees, rocks and houses the level holds.
void BM_BuiltLevelFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const bench::QuietRun run("timberstone-bench-level-built");
  const bench::BiggerLevel assets(std::filesystem::temp_directory_path() / "timberstone-bench-level-assets", scale);
  {
    platform::Scene* level = nullptr;
    auto game = BootToLevelOrSkip(state, run, level, assets.Assets());
    if (!game) return;
    platform::Engine& engine = game->GetEngine();
    engine.RunFrames(2);
    bench::BuildEverything();
    std::string script;
    for (int lap = 0; lap < 1000; ++lap) script += kSquareWalk;
    game::InputScriptPlayer player(engine, game->GetRuntime().Events(), game::ParseInputScript(script, "square walk"));
    engine.RunFrames(kWarmUpFrames);
    for (auto _ : state) engine.Step();
    const bench::LevelCensus census = bench::TakeCensus();
    state.counters["buildings_built"] = census.buildingsBuilt;
    state.counters["coins_piled"] = census.coinsPiled;
    state.counters["entities"] = census.entities;
    state.counters["errors"] = static_cast<double>(engine.ErrorCount());
  }
}
BENCHMARK(BM_BuiltLevelFrame)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

// Loading level 1 into the booted game, from the call to the frame after the
// scene is there: reading and checking the file, making its objects, and the
// navigation mesh built from them (also given on its own). Frames run on the
// fixed clock, so the figure is the wall time of those frames.
void BM_LoadLevel(benchmark::State& state) {
  const bench::QuietRun run("timberstone-bench-level-load");
  {
    platform::Scene* level = nullptr;
    auto game = BootToLevelOrSkip(state, run, level);
    if (!game) return;
    if (!UnloadLevel(*game)) {
      state.SkipWithError("level 1 did not unload");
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
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

// The boot in the process, from making the game to the end of level 1's first
// frame of play (the frame after the level flow makes it active, which builds
// its navigation mesh): bench_app's boot cases add the program's own start
// and end to this. Each start is a returning player's, on one data folder;
// the game's tear-down is left out.
void BM_BootToLevelInProcess(benchmark::State& state) {
  const bench::QuietRun run("timberstone-bench-level-boot");
  int frames = 0;
  for (auto _ : state) {
    auto game = bench::StartGame(run.Folder());
    if (bench::StepToLevel(*game) == nullptr) {
      state.SkipWithError("the level flow did not load level 1");
      break;
    }
    game->GetEngine().Step();
    frames = static_cast<int>(game->GetEngine().GetTime().FrameCount());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToLevelInProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
