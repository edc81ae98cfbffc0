#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"

// Destroying many objects in one frame, as a level unload or shutdown does:
// N separate roots against the same N objects as the children of one root.
// The two should cost about the same per object.
namespace platform {
namespace {

class Marker final : public Behaviour {};

void BuildRoots(Engine& engine, Scene& scene, std::vector<GameObject*>& roots, int count) {
  roots.clear();
  for (int i = 0; i < count; ++i) {
    GameObject& object = engine.CreateGameObject("root", &scene);
    object.AddBehaviour<Marker>();
    roots.push_back(&object);
  }
}

void BuildOneRoot(Engine& engine, Scene& scene, std::vector<GameObject*>& roots, int count) {
  roots.clear();
  GameObject& root = engine.CreateGameObject("root", &scene);
  root.AddBehaviour<Marker>();
  for (int i = 1; i < count; ++i) engine.CreateGameObject("child", root).AddBehaviour<Marker>();
  roots.push_back(&root);
}

template <auto Build>
void DestroyInOneFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Engine engine;
  Scene& scene = engine.CreateScene("Scenes/Bench");
  // A few objects that stay, so the frame is not run on an empty scene.
  for (int i = 0; i < 16; ++i) engine.CreateGameObject("kept", &scene).AddBehaviour<Marker>();
  std::vector<GameObject*> doomed;
  for (auto _ : state) {
    state.PauseTiming();
    Build(engine, scene, doomed, count);
    engine.Step();
    state.ResumeTiming();
    for (GameObject* object : doomed) engine.Destroy(*object);
    engine.Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyRoots(benchmark::State& state) { DestroyInOneFrame<BuildRoots>(state); }
void BM_DestroyOneRootWithChildren(benchmark::State& state) { DestroyInOneFrame<BuildOneRoot>(state); }

BENCHMARK(BM_DestroyRoots)->Arg(500)->Arg(2'000)->Arg(8'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyOneRootWithChildren)->Arg(500)->Arg(2'000)->Arg(8'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
