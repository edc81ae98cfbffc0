/*
 * Times the physics step, the transform sync and the sphere query on one seeded scene of trigger
 * zones and small spheres. Items are moved by writing their transforms, and the physics world
 * takes up the new positions when it steps or syncs, so a move has to come before the call that is
 * to see it. The timed loops of the step and sync cases include that moving. The step cases warm
 * up first, and allocations are counted from just before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

constexpr int kItems = 2000;
// With the items this makes 2,200 colliders, or 2,418,900 possible pairs for a broad phase that
// tests each one.
constexpr int kZones = 200;
constexpr float kArea = 200.0f;  // metres across, centred on the origin

// Sums the three kinds of callback in one count: a contact reported as one enter, two stays and
// one exit adds 4.
class ZoneCounter : public Behaviour, public ITriggerListener {
 public:
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerStay(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
  std::int64_t heard = 0;
};

// 200 static trigger zones (3 x 2 x 3 m boxes, listening) and 2,000 small
// moving spheres with kinematic bodies, all on a 200 m square.
class Playground {
 public:
  explicit Playground(BroadPhase broadPhase) : world_(engine_, Settings(broadPhase)) {
    // The fixed seed gives both broad phases the same layout within one build. The x and z draws
    // share an argument list, whose evaluation order is up to the compiler, so layouts may differ
    // between compilers.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> place(-kArea / 2, kArea / 2);
    std::uniform_real_distribution<float> speed(-3.0f, 3.0f);
    Scene& scene = engine_.CreateScene("Scenes/Bench");
    for (int i = 0; i < kZones; ++i) {
      GameObject& zone = engine_.CreateGameObject("zone", &scene);
      zone.GetTransform().SetPosition(Vec3(place(random), 1.0f, place(random)));
      // The position range serves as the yaw too, from -100 to 100, so the boxes stand at mixed
      // angles.
      zone.GetTransform().SetRotation(EulerToRotation(Vec3(0.0f, place(random), 0.0f)));
      auto& box = zone.AddBehaviour<BoxCollider>();
      box.SetSize(Vec3(3.0f, 2.0f, 3.0f));
      box.SetIsTrigger(true);
      counters_.push_back(&zone.AddBehaviour<ZoneCounter>());
    }
    for (int i = 0; i < kItems; ++i) {
      GameObject& item = engine_.CreateGameObject("item", &scene);
      // At this height a sphere spans 0.25 to 0.75 m, inside the 0 to 2 m of the zones, so x and z
      // alone decide whether they overlap.
      const Vec3 position(place(random), 0.5f, place(random));
      item.GetTransform().SetPosition(position);
      item.AddBehaviour<SphereCollider>().SetRadius(0.25f);
      item.AddBehaviour<RigidBody>().SetIsKinematic(true);
      items_.push_back({&item.GetTransform(), position, Vec3(speed(random), 0.0f, speed(random))});
    }
  }

  // Moves the first `percent` of the items; the others stand still.
  void MoveItems(int percent = 100) {
    // Multiplies before dividing, so whole numbers suffice: 10 per cent of 2,000 is 200. `percent`
    // must stay within 0 to 100, as a larger value would index past the last item.
    const std::size_t moving = items_.size() * static_cast<std::size_t>(percent) / 100;
    for (std::size_t i = 0; i < moving; ++i) {
      Mover& mover = items_[i];
      mover.position += mover.velocity * static_cast<float>(Time::kFixedStep);
      for (const int axis : {0, 2}) {
        // The turn comes after the move, so an item can stand just outside for one step; the next,
        // equally long, brings it back. With a move of 0.05 m, 99.98 goes to 100.03 and then to
        // 99.98.
        if (std::abs(mover.position[axis]) > kArea / 2) mover.velocity[axis] = -mover.velocity[axis];
      }
      // The items have no parent, so their local position is also their world position.
      mover.transform->SetLocalPosition(mover.position);
    }
  }

  PhysicsWorld& World() { return world_; }

  [[nodiscard]] std::int64_t Heard() const {
    std::int64_t total = 0;
    for (const ZoneCounter* counter : counters_) total += counter->heard;
    return total;
  }

 private:
  // Keeps its own position, so moving never reads the transform back. The transform belongs to the
  // engine's object, and the playground destroys none while it lives.
  struct Mover {
    Transform* transform;
    Vec3 position;
    Vec3 velocity;
  };

  // Static because it is called from the initialiser list, before the members it helps to build
  // exist.
  static PhysicsSettings Settings(BroadPhase broadPhase) {
    PhysicsSettings settings;
    settings.broadPhase = broadPhase;
    return settings;
  }

  // Must stay above world_, which is constructed from it and has to be destroyed first.
  Engine engine_;
  PhysicsWorld world_;
  std::vector<Mover> items_;
  std::vector<ZoneCounter*> counters_;
};

// One fixed step: the items move, then the world finds and reports the contacts.
void Step(benchmark::State& state, BroadPhase broadPhase) {
  Playground playground(broadPhase);
  // Lets storage grow and the first contacts appear before anything is counted.
  for (int warmUp = 0; warmUp < 20; ++warmUp) {
    playground.MoveItems();
    playground.World().Step();
  }
  double contacts = 0.0;
  const std::int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    playground.MoveItems();
    playground.World().Step();
    // Read after each step, because the count changes as the items move; the counter reports the
    // average.
    contacts += static_cast<double>(playground.World().ContactCount());
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
  state.counters["callbacks"] =
      benchmark::Counter(static_cast<double>(playground.Heard()), benchmark::Counter::kAvgIterations);
}

void BM_StepGrid(benchmark::State& state) { Step(state, BroadPhase::Grid); }

// A step where only range(0) per cent of the items move, as in a level where
// most things stand still; the sync should cost in proportion to what moved.
void BM_StepGridMoving(benchmark::State& state) {
  const auto percent = static_cast<int>(state.range(0));
  Playground playground(BroadPhase::Grid);
  // Warms up with the same share of moving items as the timed loop: 0, 200 or 2,000 of them.
  for (int warmUp = 0; warmUp < 20; ++warmUp) {
    playground.MoveItems(percent);
    playground.World().Step();
  }
  const std::int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    playground.MoveItems(percent);
    playground.World().Step();
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                     benchmark::Counter::kAvgIterations);
}
void BM_StepAllPairs(benchmark::State& state) { Step(state, BroadPhase::AllPairs); }

// Bringing every shape up to its transform and rebuilding the grid: the floor of a step.
void BM_SyncTransforms(benchmark::State& state) {
  Playground playground(BroadPhase::Grid);
  for (auto _ : state) {
    playground.MoveItems();
    playground.World().SyncTransforms();
  }
}

// A 3 m sphere query; with auto-sync every query first brings all shapes up to date.
void BM_OverlapSphere(benchmark::State& state) {
  Playground playground(BroadPhase::Grid);
  PhysicsWorld& world = playground.World();
  world.SetAutoSyncTransforms(state.range(0) != 0);
  // Brings the shapes up to date once for the case without auto-sync. Nothing moves afterwards, so
  // both settings query the same positions.
  world.Step();
  // Room for 16 hits is ample on average: 2,000 items on 40,000 square metres is 0.05 per square
  // metre, and a 3 m circle covers about 28, which gives some 1.4 item centres per query.
  std::array<Collider*, 16> results{};
  // A seed of its own gives both auto-sync settings the same sequence of query points.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> place(-kArea / 2, kArea / 2);
  double found = 0.0;
  const std::int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    found += static_cast<double>(world.OverlapSphere(Vec3(place(random), 0.5f, place(random)), 3.0f, results));
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_StepGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepGridMoving)->ArgName("movingPercent")->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAllPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere)->ArgName("autoSync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
