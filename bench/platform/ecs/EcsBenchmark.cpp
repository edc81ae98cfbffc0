#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/ecs/World.h"

namespace platform::ecs {
namespace {

struct Position {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
struct Velocity {
  float x = 1.0f;
  float y = 0.5f;
  float z = 0.25f;
};
struct Health {
  int value = 100;
};
struct Frozen {};
struct HitEvent {
  int damage = 0;
};

// Times `frame` with the allocations it makes counted; it runs once before
// the timed loop, as a frame that warms storage up would have.
template <class Frame>
void TimeWarmFrames(benchmark::State& state, const Frame& frame) {
  frame();
  const std::int64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void WithPositionAndVelocity(World& world, int count) {
  Pool<Position>& positions = world.GetPool<Position>();
  Pool<Velocity>& velocities = world.GetPool<Velocity>();
  for (int i = 0; i < count; ++i) {
    const Entity entity = world.NewEntity();
    positions.Add(entity);
    velocities.Add(entity);
  }
}

void Move(Filter& filter, Pool<Position>& positions, Pool<Velocity>& velocities) {
  for (const Entity entity : filter) {
    Position& position = positions.Get(entity);
    const Velocity& velocity = velocities.Get(entity);
    position.x += velocity.x;
    position.y += velocity.y;
    position.z += velocity.z;
  }
}

// Moves every entity of `filter` once a frame.
void TimeMoving(benchmark::State& state, World& world, Filter& filter) {
  Pool<Position>& positions = world.GetPool<Position>();
  Pool<Velocity>& velocities = world.GetPool<Velocity>();
  TimeWarmFrames(state, [&] {
    Move(filter, positions, velocities);
    benchmark::ClobberMemory();
  });
  state.SetItemsProcessed(state.iterations() * filter.Count());
}

void BM_IterateTwoComponents(benchmark::State& state) {
  World world;
  WithPositionAndVelocity(world, static_cast<int>(state.range(0)));
  TimeMoving(state, world, world.Filter<Position, Velocity>().End());
}

// One entity in ten carries the excluded component.
void BM_IterateTwoComponentsExcludingOne(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  WithPositionAndVelocity(world, count);
  Pool<Frozen>& frozen = world.GetPool<Frozen>();
  for (Entity entity = 0; entity < count; entity += 10) frozen.Add(entity);
  TimeMoving(state, world, world.Filter<Position, Velocity>().Exc<Frozen>().End());
}

// A producer adds the event to every entity; its consumer walks the event's
// filter and deletes each one, as one-frame components are handled in a frame.
void BM_AddThenDeleteOneFrameComponent(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  WithPositionAndVelocity(world, count);
  Pool<HitEvent>& hits = world.GetPool<HitEvent>();
  Filter& hitFilter = world.Filter<HitEvent>().End();
  Filter& moving = world.Filter<Position, Velocity>().End();
  const auto frame = [&] {
    for (const Entity entity : moving) hits.Add(entity).damage = 1;
    for (const Entity entity : hitFilter) hits.Del(entity);
  };
  TimeWarmFrames(state, frame);
  state.SetItemsProcessed(state.iterations() * count);
}

// One tag type per filter, so that each filter has its own mask.
template <int K>
struct Marker {};

template <int... K>
void MakeFilters(World& world, int count, bool matching, std::integer_sequence<int, K...>) {
  const auto make = [&]<int Index>(std::integral_constant<int, Index>) {
    if (Index >= count) return;
    // Matching filters take in every entity made below; the others only look at it.
    if (matching) {
      (void)world.Filter<Position>().template Exc<Marker<Index>>().End();
    } else {
      (void)world.Filter<Position, Marker<Index>>().End();
    }
  };
  (make(std::integral_constant<int, K>{}), ...);
}

// Entities made with three components and deleted again, while the pool of
// Position is watched by `filters` filters (the moving one and filters - 1
// more); `matching` says whether the others take the entities in.
void CreateAndDestroy(benchmark::State& state, int filters, bool matching) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  Pool<Position>& positions = world.GetPool<Position>();
  Pool<Velocity>& velocities = world.GetPool<Velocity>();
  Pool<Health>& healths = world.GetPool<Health>();
  [[maybe_unused]] Filter& moving = world.Filter<Position, Velocity>().End();
  MakeFilters(world, filters - 1, matching, std::make_integer_sequence<int, 64>{});
  std::vector<Entity> made(static_cast<std::size_t>(count));
  const auto frame = [&] {
    for (int i = 0; i < count; ++i) {
      const Entity entity = world.NewEntity();
      positions.Add(entity);
      velocities.Add(entity);
      healths.Add(entity);
      made[static_cast<std::size_t>(i)] = entity;
    }
    for (const Entity entity : made) world.DelEntity(entity);
  };
  TimeWarmFrames(state, frame);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_CreateAndDestroyWithThreeComponents(benchmark::State& state) { CreateAndDestroy(state, 1, false); }

void BM_CreateAndDestroyUnderFilters(benchmark::State& state) {
  CreateAndDestroy(state, static_cast<int>(state.range(1)), state.range(2) != 0);
}

BENCHMARK(BM_IterateTwoComponents)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_IterateTwoComponentsExcludingOne)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_AddThenDeleteOneFrameComponent)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_CreateAndDestroyWithThreeComponents)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_CreateAndDestroyUnderFilters)
    ->ArgNames({"entities", "filters", "matching"})
    ->ArgsProduct({{1'000, 10'000}, {1, 4, 16, 64}, {0, 1}});

}  // namespace
}  // namespace platform::ecs

BENCHMARK_MAIN();
