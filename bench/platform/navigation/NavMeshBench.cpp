#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationStatic.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/MeshRenderer.h"

// Counts every allocation of the program, so the walking case can show that a Move allocates nothing.
namespace {
std::atomic<std::int64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so free is the right release here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace platform::navigation {
namespace {

// A level the size of the game's first: a 40 x 40 ground, a 16 x 16 plateau 6
// up, seven buildings and two fences that cut the ground, 8 trees and 6 rocks.
class LevelSizedScene {
 public:
  LevelSizedScene() {
    Block(Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f), NavigationArea::Walkable);
    Block(Vec3(10.0f, 3.0f, 10.0f), Vec3(16.0f, 6.0f, 16.0f), NavigationArea::Walkable);
    const Vec3 buildings[] = {{-12, 1.5f, -12}, {-4, 1.5f, -14}, {6, 1.5f, -12}, {-14, 1.5f, 0},
                              {-14, 1.5f, 10},  {-4, 1.5f, 14},  {12, 7.5f, 12}};
    for (const Vec3 at : buildings) Block(at, Vec3(4.0f, 3.0f, 4.0f), NavigationArea::NotWalkable);
    Block(Vec3(0.0f, 0.5f, -6.0f), Vec3(10.0f, 1.0f, 0.3f), NavigationArea::NotWalkable);
    Block(Vec3(-8.0f, 0.5f, 4.0f), Vec3(0.3f, 1.0f, 8.0f), NavigationArea::NotWalkable);
    for (int index = 0; index < 14; ++index) {
      GameObject& object = engine_.CreateGameObject(index < 8 ? "Tree" : "Rock");
      object.GetTransform().SetPosition(
          Vec3(-16.0f + 4.0f * static_cast<float>(index % 7), 0.0f, -2.0f + 5.0f * static_cast<float>(index / 7)));
      obstacles_.push_back(&object.AddBehaviour<NavMeshObstacle>());
    }
    GameObject& player = engine_.CreateGameObject("Player");
    player.GetTransform().SetPosition(Vec3(-2.0f, 0.0f, -9.0f));
    agent_ = &player.AddBehaviour<NavMeshAgent>();
    engine_.Step();
  }

  [[nodiscard]] NavigationWorld& World() { return world_; }
  [[nodiscard]] NavMeshAgent& Agent() { return *agent_; }
  [[nodiscard]] NavMeshObstacle& Obstacle(int index) { return *obstacles_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] Engine& GetEngine() { return engine_; }

 private:
  void Block(Vec3 centre, Vec3 size, NavigationArea area) {
    GameObject& object = engine_.CreateGameObject("Block");
    object.GetTransform().SetPosition(centre);
    object.GetTransform().SetLocalScale(size);
    object.AddBehaviour<MeshRenderer>().SetShape(MeshShape::Box);
    object.AddBehaviour<NavigationStatic>().SetArea(area);
  }

  Engine engine_;
  NavigationWorld world_{engine_};
  std::vector<NavMeshObstacle*> obstacles_;
  NavMeshAgent* agent_ = nullptr;
};

// The build at level load: geometry collected, tiles rasterised, obstacles carved, agents placed.
void BM_NavMeshBuild(benchmark::State& state) {
  LevelSizedScene scene;
  for (auto _ : state) {
    scene.World().MarkGeometryChanged();
    scene.World().Update();
  }
  state.counters["tiles"] = scene.World().TileCount();
  state.counters["polygons"] = scene.World().PolygonCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// One frame's step of the walking player (5 units a second at 64 frames), back and forth.
void BM_AgentMove(benchmark::State& state) {
  LevelSizedScene scene;
  NavMeshAgent& agent = scene.Agent();
  const Vec3 step(5.0f / 64.0f, 0.0f, 0.0f);
  int frame = 0;
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    agent.Move((frame++ / 128) % 2 == 0 ? step : -step);
    benchmark::DoNotOptimize(agent.GetTransform().Position());
  }
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
}
BENCHMARK(BM_AgentMove);

// A point depleted and risen again: one obstacle off and on, each carved at its navigation stage.
void BM_ObstacleToggle(benchmark::State& state) {
  LevelSizedScene scene;
  NavMeshObstacle& tree = scene.Obstacle(3);
  for (auto _ : state) {
    tree.SetObstacleEnabled(!tree.IsObstacleEnabled());
    scene.World().Update();
  }
}
BENCHMARK(BM_ObstacleToggle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform::navigation

BENCHMARK_MAIN();
