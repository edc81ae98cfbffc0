/*
 * Checks how pools store, reset and remove components, and how that decides the life of an entity.
 * A pool gives a component a fixed address until it is deleted, then resets the slot for reuse,
 * either to the type's default values or through an AutoReset overload where one exists. Deleting
 * an entity's last component deletes the entity, so tests that need it to survive give it a second
 * component first. The final test grows the world past 64 pools to see that existing components
 * and filters keep working.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/World.h"

namespace platform::ecs {
namespace {

struct Position {
  float x = 0.0f;
  float y = 0.0f;
};

struct Counter {
  // The default is not zero, so a properly reset component can be told from zeroed memory.
  int value = 7;
  std::string label = "fresh";
};

struct Marker {};

// A component whose list is kept and cleared rather than made anew.
struct Contacts {
  std::vector<int> others;
};

// Shared by the tests in this program, so a test that counts has to set it to zero or compare with
// an earlier reading.
int contactsResets = 0;

void AutoReset(Contacts& contacts) {
  ++contactsResets;
  // A cleared vector keeps its capacity, so the next owner of the slot can fill it without
  // allocating.
  contacts.others.clear();
}

// The build stops here if the overload is no longer recognised, rather than the pool quietly using
// the default reset.
static_assert(HasAutoReset<Contacts>);
static_assert(!HasAutoReset<Counter>);

class PoolTest : public ::testing::Test {
 protected:
  // Declared before the pool references, which are obtained from it. The fixture therefore starts
  // each test with two pools.
  World world;
  Pool<Position>& positions = world.GetPool<Position>();
  Pool<Counter>& counters = world.GetPool<Counter>();
};

TEST_F(PoolTest, GetPoolReturnsTheSamePoolEveryTime) {
  EXPECT_EQ(&world.GetPool<Position>(), &positions);
  EXPECT_EQ(world.GetPoolsCount(), 2);
}

TEST_F(PoolTest, FindPoolNeverMakesAPool) {
  EXPECT_EQ(world.FindPool<Marker>(), nullptr);
  EXPECT_EQ(world.FindPool(ComponentTypeIdOf<Marker>()), nullptr);
  // Still the two pools of the fixture, so neither form of the lookup added one.
  EXPECT_EQ(world.GetPoolsCount(), 2);

  Pool<Marker>& markers = world.GetPool<Marker>();
  EXPECT_EQ(world.FindPool<Marker>(), &markers);
  EXPECT_EQ(world.FindPool(ComponentTypeIdOf<Marker>()), &markers);
  EXPECT_EQ(world.FindPool(ComponentTypeIdOf<Marker>())->GetType(), std::type_index(typeid(Marker)));
}

TEST_F(PoolTest, ComponentsKeepTheirAddressWhileOthersComeAndGo) {
  const Entity kept = world.NewEntity();
  // These references are held through all the growth and deletion below; storage that moved its
  // elements would leave them dangling.
  Position& position = positions.Add(kept, {1.5f, -2.0f});
  Counter& counter = counters.Add(kept);
  counter.label = "kept";

  std::vector<Entity> others;
  for (int i = 0; i < 5000; ++i) {
    const Entity entity = world.NewEntity();
    positions.Add(entity, {static_cast<float>(i), 0.0f});
    counters.Add(entity);
    others.push_back(entity);
  }
  // Deletes 2500 entities. The 3000 added next are more than that, so the pool has to fill freed
  // slots and grow as well.
  for (std::size_t i = 0; i < others.size(); i += 2) world.DelEntity(others[i]);
  for (int i = 0; i < 3000; ++i) positions.Add(world.NewEntity());

  EXPECT_EQ(&positions.Get(kept), &position);
  EXPECT_EQ(&counters.Get(kept), &counter);
  EXPECT_FLOAT_EQ(position.x, 1.5f);
  EXPECT_FLOAT_EQ(position.y, -2.0f);
  EXPECT_EQ(counter.label, "kept");
}

TEST_F(PoolTest, AnAddedComponentStartsFreshAfterAnEarlierOneWasDeleted) {
  const Entity entity = world.NewEntity();
  // Keeps the entity alive when its Counter is deleted; otherwise the second Add would meet a dead
  // entity and throw.
  positions.Add(entity);
  Counter& counter = counters.Add(entity);
  EXPECT_EQ(counter.value, 7);
  counter.value = 42;
  counter.label = "used";
  counters.Del(entity);

  const Counter& again = counters.Add(entity);
  EXPECT_EQ(again.value, 7);
  EXPECT_EQ(again.label, "fresh");
}

TEST_F(PoolTest, AutoResetRunsWhenSlotsArePreparedAndWhenComponentsAreDeleted) {
  contactsResets = 0;
  Pool<Contacts>& contacts = world.GetPool<Contacts>();
  const Entity entity = world.NewEntity();
  Contacts& added = contacts.Add(entity);
  // Only more than zero is expected, because the exact number depends on how many slots a page
  // has.
  EXPECT_GT(contactsResets, 0) << "the slots of a new page are prepared through the hook";
  EXPECT_TRUE(added.others.empty());

  added.others = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::size_t capacity = added.others.capacity();
  const int before = contactsResets;
  // The component is the entity's only one, so this also deletes the entity, yet the hook must run
  // just once.
  contacts.Del(entity);
  EXPECT_EQ(contactsResets, before + 1);

  const Entity other = world.NewEntity();
  EXPECT_EQ(other, entity);
  Contacts& reused = contacts.Add(other);
  EXPECT_TRUE(reused.others.empty());
  // An equal capacity shows that the new component took over the old slot together with its list.
  EXPECT_EQ(reused.others.capacity(), capacity) << "the list is cleared, not replaced";
}

TEST_F(PoolTest, DeletingTheEntityResetsItsComponentsThroughTheHook) {
  Pool<Contacts>& contacts = world.GetPool<Contacts>();
  const Entity entity = world.NewEntity();
  contacts.Add(entity).others = {9, 9};
  positions.Add(entity);
  // Deletes through the entity instead of the pool: Contacts has to pass through its hook, and
  // Position, which has none, returns to its defaults.
  world.DelEntity(entity);

  const Entity reused = world.NewEntity();
  ASSERT_EQ(reused, entity);
  EXPECT_TRUE(contacts.Add(reused).others.empty());
  EXPECT_FLOAT_EQ(positions.Add(reused).x, 0.0f);
}

TEST_F(PoolTest, DeletingTheLastComponentDeletesTheEntity) {
  const Entity entity = world.NewEntity();
  positions.Add(entity);
  counters.Add(entity);
  EXPECT_EQ(world.GetComponentsCount(entity), 2);

  // The count falls from 2 to 1 and the entity lives on; the next deletion brings it to 0 and ends
  // it.
  positions.Del(entity);
  EXPECT_TRUE(world.IsEntityAlive(entity));
  EXPECT_EQ(world.GetComponentsCount(entity), 1);

  counters.Del(entity);
  EXPECT_FALSE(world.IsEntityAlive(entity));
  EXPECT_EQ(world.GetAliveEntitiesCount(), 0);
}

TEST_F(PoolTest, TypeErasedDeleteOfTheLastComponentDeletesTheEntity) {
  const Entity entity = world.NewEntity();
  positions.Add(entity);
  // The base class knows the component only by its type id, and deleting through it must have the
  // same effect on the entity as the typed pool.
  PoolBase* pool = world.FindPool(ComponentTypeIdOf<Position>());
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->Has(entity));
  pool->Del(entity);
  EXPECT_FALSE(pool->Has(entity));
  EXPECT_FALSE(world.IsEntityAlive(entity));
  EXPECT_EQ(pool->Count(), 0);
}

TEST_F(PoolTest, DeletesOfAbsentComponentsAndDeadEntitiesDoNothing) {
  const Entity entity = world.NewEntity();
  positions.Add(entity);
  // The entity never had a Counter. Were its component count lowered all the same, it would reach
  // 0 and the entity would die.
  counters.Del(entity);
  EXPECT_TRUE(world.IsEntityAlive(entity));
  EXPECT_TRUE(positions.Has(entity));

  world.DelEntity(entity);
  positions.Del(entity);
  counters.Del(entity);
  world.DelEntity(entity);
  EXPECT_FALSE(positions.Has(entity));
  // Ids below zero or past the last slot are answered with false instead of being used as an
  // index.
  EXPECT_FALSE(positions.Has(-1));
  EXPECT_FALSE(positions.Has(1000));
}

TEST_F(PoolTest, AddingTwiceOrToADeadEntityIsRefused) {
  const Entity entity = world.NewEntity();
  positions.Add(entity);
  // A second Add must not overwrite the first component, so it throws; dead entities and ids out
  // of range are refused in the same way.
  EXPECT_THROW(positions.Add(entity), std::logic_error);
  world.DelEntity(entity);
  EXPECT_THROW(positions.Add(entity), std::logic_error);
  EXPECT_THROW(positions.Add(-1), std::logic_error);
  EXPECT_THROW(positions.Add(99), std::logic_error);
  EXPECT_EQ(world.GetAliveEntitiesCount(), 0);
}

TEST_F(PoolTest, FindAndGetOrAdd) {
  const Entity entity = world.NewEntity();
  EXPECT_EQ(positions.Find(entity), nullptr);
  Position& added = positions.GetOrAdd(entity);
  added.x = 3.0f;
  // The second call finds the component and returns it unchanged, so the count stays at 1.
  EXPECT_EQ(&positions.GetOrAdd(entity), &added);
  EXPECT_EQ(positions.Find(entity), &added);
  EXPECT_EQ(positions.Count(), 1);
}

TEST_F(PoolTest, TagComponentsCountLikeAnyOther) {
  Pool<Marker>& markers = world.GetPool<Marker>();
  const Entity entity = world.NewEntity();
  // A type without data still counts as a component, so removing it can end the entity's life.
  markers.Add(entity);
  EXPECT_TRUE(markers.Has(entity));
  EXPECT_EQ(world.GetComponentsCount(entity), 1);
  markers.Del(entity);
  EXPECT_FALSE(world.IsEntityAlive(entity));
}

template <int N>
struct Numbered {
  int value = N;
};

template <int... N>
void MakePools(World& world, std::integer_sequence<int, N...>) {
  (world.GetPool<Numbered<N>>(), ...);
}

TEST(ManyPoolsTest, MasksWidenPastSixtyFourPoolsWithoutLosingComponents) {
  World world;
  const Entity early = world.NewEntity();
  world.GetPool<Numbered<0>>().Add(early);
  world.GetPool<Numbered<1>>().Add(early);
  // Built while the world has only two pools, so the filter's mask and the entity's are narrow and
  // have to stay comparable after the growth.
  Filter& lowFilter = world.Filter<Numbered<0>, Numbered<1>>().End();

  // Two of these pools exist already and are found again, so the total is 100 and not 102.
  MakePools(world, std::make_integer_sequence<int, 100>{});
  EXPECT_EQ(world.GetPoolsCount(), 100);
  EXPECT_TRUE(world.GetPool<Numbered<0>>().Has(early));
  EXPECT_TRUE(world.GetPool<Numbered<1>>().Has(early));
  // The pool lies past the first 64, and an entity older than it must read as not having the
  // component.
  EXPECT_FALSE(world.GetPool<Numbered<99>>().Has(early));

  world.GetPool<Numbered<99>>().Add(early);
  const Entity late = world.NewEntity();
  world.GetPool<Numbered<0>>().Add(late);
  world.GetPool<Numbered<70>>().Add(late);
  // Built after the growth, with its two types in different mask words. The entity early holds the
  // excluded type and stays out; late holds only types 0 and 70 and is let in, but lacks type 1
  // for the older filter.
  Filter& wide = world.Filter<Numbered<0>>().Exc<Numbered<99>>().End();
  EXPECT_FALSE(wide.Contains(early));
  EXPECT_TRUE(wide.Contains(late));
  EXPECT_TRUE(lowFilter.Contains(early));
  EXPECT_FALSE(lowFilter.Contains(late));
}

}  // namespace
}  // namespace platform::ecs
