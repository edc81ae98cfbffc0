/*
 * Follows a resource point through its whole cycle: losing health, throwing out items, standing as
 * a stump, regrowing and becoming workable again. Tests write currentHP directly and step frames;
 * the update system compares it with previousHP, switches the part looks and spawns items for the
 * parts lost. Other systems then make those items jump, count down the respawn timer and rescale
 * the regrown point. Separate cases check the health-to-parts calculation by itself and the cap on
 * timed items lying on the ground. Each test lists just the systems it needs, and their order
 * decides what happens within a single frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ResourcesFixture.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/CraftPointRandomization.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourceDropped.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/IsCrafted.h"
#include "game/world/components/NavMeshObstacleRef.h"
#include "game/world/components/NeedCraftPointRandomize.h"
#include "game/world/components/RiseEndEvent.h"
#include "game/world/components/Spawned.h"
#include "game/world/removal/DestroySystem.h"
#include "game/world/resources/CraftPointRandomizationSystem.h"
#include "game/world/resources/DestroyCraftResourceSystem.h"
#include "game/world/resources/DropCraftResourceSystem.h"
#include "game/world/resources/ResourcePointParts.h"
#include "game/world/resources/RespawnCraftResourcePointSystem.h"
#include "game/world/resources/UpdateCraftResourcePointSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace game::world_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct PartsCase {
  const char* name;
  float health;
  float maxHP;
  int partCount;
  int expected;
};

class ResourcePointPartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(ResourcePointPartsTest, CountsTheHealthPartsLeft) {
  const PartsCase& c = GetParam();
  EXPECT_EQ(ResourcePointParts(c.health, c.maxHP, c.partCount), c.expected);
}

// The count is health / maxHP * partCount rounded up and held between 0 and partCount. With 10 HP
// in 4 parts each part stands for 2.5: 9.9 gives 3.96 and so 4, exactly 7.5 gives 3, and a sliver
// of 0.01 still gives 1. Zero, negative or NaN input on either side gives 0, as does a point
// without parts.
INSTANTIATE_TEST_SUITE_P(
    Parts, ResourcePointPartsTest,
    ::testing::Values(PartsCase{"Whole", 10.0f, 10.0f, 4, 4}, PartsCase{"JustBelowWhole", 9.9f, 10.0f, 4, 4},
                      PartsCase{"OnABoundary", 7.5f, 10.0f, 4, 3}, PartsCase{"ThreeHits", 2.5f, 10.0f, 4, 1},
                      PartsCase{"Sliver", 0.01f, 10.0f, 4, 1}, PartsCase{"Empty", 0.0f, 10.0f, 4, 0},
                      PartsCase{"Negative", -3.0f, 10.0f, 4, 0}, PartsCase{"NaNHealth", kNaN, 10.0f, 4, 0},
                      PartsCase{"NoMaxHP", 0.0f, 0.0f, 4, 0}, PartsCase{"NegativeMaxHP", -5.0f, -5.0f, 4, 0},
                      PartsCase{"NaNMaxHP", 5.0f, kNaN, 4, 0}, PartsCase{"NoParts", 10.0f, 10.0f, 0, 0},
                      PartsCase{"AboveMax", 12.0f, 10.0f, 4, 4}, PartsCase{"OnePart", 3.0f, 10.0f, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A tree with four part looks side by side (part k at x = k, 1 + k high), a
// stump, an obstacle and an animator, throwing `itemsPerPart` wood items per part.
class ResourcePointFixture : public ResourcesFixture {
 protected:
  // Handles to what MakePoint built. The pointers do not own anything; the objects belong to the
  // engine, and `parts` is ordered from the lowest look to the full one.
  struct Point {
    platform::ecs::Entity entity = -1;
    std::vector<platform::GameObject*> parts;
    platform::GameObject* stump = nullptr;
    platform::GameObject* graphic = nullptr;
    FakeNavObstacle* obstacle = nullptr;
    FakeAnimator* animator = nullptr;
  };

  Point MakePoint(float maxHP, int partCount, int itemsPerPart, float respawnMin = 5.0f, float respawnMax = 5.0f,
                  const brevix::BXPrefab& prefab = BXPrefabs::Craft_Resource_Wood) {
    platform::GameObject& object = MakeObject("Tree");
    object.GetTransform().SetPosition({10.0f, 0.5f, 0.0f});
    Point point;
    point.graphic = &engine.CreateGameObject("Graphic", object);
    point.stump = &engine.CreateGameObject("Stump", *point.graphic);
    // Starts hidden, since the stump is shown while the point is depleted.
    point.stump->SetActive(false);
    CraftResourcePoint authored;
    authored.maxHP = maxHP;
    authored.resourcesByPartCount = itemsPerPart;
    authored.resourcePrefab = prefab;
    authored.minRespawnTime = respawnMin;
    authored.maxRespawnTime = respawnMax;
    authored.resourcePointBaseGraphic = point.stump;
    for (int k = 0; k < partCount; ++k) {
      platform::GameObject& part = engine.CreateGameObject("Part " + std::to_string(k + 1), *point.graphic);
      // World positions follow from the tree at (10, 0.5, 0): part 2 ends up at (12, 3.5, 0). Each
      // look has its own place, so a test can tell which one an item came from.
      part.GetTransform().SetLocalPosition({static_cast<float>(k), 1.0f + static_cast<float>(k), 0.0f});
      // Just the last look is shown, which is how a whole point appears: with 4 parts left, look 3
      // is on.
      part.SetActive(k == partCount - 1);
      point.parts.push_back(&part);
      authored.resourcePointGraphicParts.emplace_back(part);
    }
    point.obstacle = &object.AddBehaviour<FakeNavObstacle>();
    point.animator = &object.AddBehaviour<FakeAnimator>();
    // The wrappers are filled once `authored` is complete and before MakeEntity, so the entity
    // starts with the finished values.
    object.AddBehaviour<CraftResourcePointWrapper>().SetValue(authored);
    object.AddBehaviour<NavMeshObstacleRefWrapper>().SetValue({point.obstacle});
    object.AddBehaviour<AnimatorRefWrapper>().SetValue({point.animator});
    // 0.8 and 1.2 bound the random scale of the graphic; the regrowth test checks against the same
    // two numbers.
    object.AddBehaviour<CraftPointRandomizationWrapper>().SetValue({point.graphic, 0.8f, 1.2f});
    point.entity = MakeEntity(object);
    return point;
  }

  // Returns a reference into the pool, so tests hit the point by writing to currentHP through it.
  [[nodiscard]] CraftResourcePoint& Data(const Point& point) const {
    return World().GetPool<CraftResourcePoint>().Get(point.entity);
  }
  [[nodiscard]] bool Empty(const Point& point) const {
    return World().GetPool<CraftResourcePointEmpty>().Has(point.entity);
  }
  // The index of the one part look shown; -1 for none, -2 for more than one.
  [[nodiscard]] static int ShownPart(const Point& point) {
    int shown = -1;
    for (std::size_t k = 0; k < point.parts.size(); ++k) {
      if (!point.parts[k]->ActiveSelf()) continue;
      if (shown != -1) return -2;
      shown = static_cast<int>(k);
    }
    return shown;
  }
  // Items out of their pools that a point threw out.
  [[nodiscard]] std::vector<platform::ecs::Entity> ThrownItems() const {
    std::vector<platform::ecs::Entity> items;
    // IsCrafted tells thrown items from those spawned in another way, and Spawned leaves out the
    // ones already back in a pool.
    for (const platform::ecs::Entity entity : World().Filter<CraftResource, IsCrafted, Spawned>().End()) {
      items.push_back(entity);
    }
    return items;
  }
  [[nodiscard]] platform::Vec3 PositionOf(platform::ecs::Entity entity) const { return TransformOf(entity).Position(); }
};

// One change of health and its expected outcome. `shownPart` and `spawnedAt` are indexes into the
// part looks, counted from 0.
struct HitCase {
  const char* name;
  float maxHP;
  int partCount;
  float healthBefore;
  float healthAfter;
  int shownPart;  // -1: none
  int items;      // with 2 items per part
  int spawnedAt;  // part look the items appear at
  bool depleted;
};

class PointUpdateTest : public ResourcePointFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PointUpdateTest, ShowsThePartsLeftAndThrowsOutTheLostOnes) {
  const HitCase& c = GetParam();
  AddFrameList<UpdateCraftResourcePointSystem>();
  const Point point = MakePoint(c.maxHP, c.partCount, 2);
  // Both values are written before the first frame, so the system sees the change from one to the
  // other as a single hit.
  Data(point).previousHP = c.healthBefore;
  Data(point).currentHP = c.healthAfter;
  Frames(1);

  if (c.partCount > 0) {
    EXPECT_EQ(ShownPart(point), c.shownPart);
  }
  const std::vector<platform::ecs::Entity> items = ThrownItems();
  ASSERT_EQ(static_cast<int>(items.size()), c.items);
  // Cases that expect no items skip this loop, so their `spawnedAt` of 0 has no meaning and the
  // point without looks does not index an empty list.
  for (const platform::ecs::Entity item : items) {
    EXPECT_EQ(PositionOf(item), point.parts[static_cast<std::size_t>(c.spawnedAt)]->GetTransform().Position());
    // The item appears at its part look, but its InitialPosition is the point's own position,
    // which the drop-out later uses as landing height.
    EXPECT_EQ(World().GetPool<brevix::TransformRef>().Get(item).InitialPosition, (platform::Vec3{10.0f, 0.5f, 0.0f}))
        << "the drop-out keeps the point's height";
    EXPECT_FALSE(World().GetPool<Destroy>().Has(item)) << "wood has no ground timer";
  }
  EXPECT_EQ(Empty(point), c.depleted);
  EXPECT_EQ(point.stump->ActiveSelf(), c.depleted);
  EXPECT_EQ(point.obstacle->IsObstacleEnabled(), !c.depleted);
  if (!c.depleted) {
    EXPECT_FLOAT_EQ(Data(point).previousHP, c.healthAfter);
  }
}

// At 2.5 HP per part, 10 to 7 goes from 4 parts to 3 (2.8 rounded up), so one part is lost: 2
// items, thrown from look 2, now the one shown. 10 to 4.5 loses two parts and throws 4, and 10 to
// 8 loses none. An emptied point shows no look and throws from look 0. A point authored with zero
// or negative health is depleted at once but has no parts to lose, so it throws nothing and keeps
// its look.
INSTANTIATE_TEST_SUITE_P(Hits, PointUpdateTest,
                         ::testing::Values(HitCase{"OnePartLost", 10.0f, 4, 10.0f, 7.0f, 2, 2, 2, false},
                                           HitCase{"TwoPartsAtOnce", 10.0f, 4, 10.0f, 4.5f, 1, 4, 1, false},
                                           HitCase{"WithinAPart", 10.0f, 4, 10.0f, 8.0f, 3, 0, 0, false},
                                           HitCase{"TheEmptyingHit", 10.0f, 4, 2.5f, 0.0f, -1, 2, 0, true},
                                           HitCase{"AllAtOnce", 10.0f, 4, 10.0f, 0.0f, -1, 8, 0, true},
                                           HitCase{"NoHealthAuthored", 0.0f, 4, 0.0f, 0.0f, 3, 0, 0, true},
                                           HitCase{"NegativeHealthAuthored", -4.0f, 4, -4.0f, -4.0f, 3, 0, 0, true},
                                           HitCase{"NoPartLooks", 10.0f, 0, 10.0f, 2.0f, -1, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcePointFixture, TimedItemsGetTheirGroundTimer) {
  AddFrameList<UpdateCraftResourcePointSystem>();
  const Point point = MakePoint(10.0f, 4, 3, 5.0f, 5.0f, BXPrefabs::Craft_Resource_Rock);
  // Writing currentHP is enough, because previousHP already stands for a full point: one part is
  // lost, which at 3 items per part gives the 3 below.
  Data(point).currentHP = 7.0f;
  Frames(1);
  const std::vector<platform::ecs::Entity> items = ThrownItems();
  ASSERT_EQ(items.size(), 3u);
  for (const platform::ecs::Entity item : items) {
    ASSERT_TRUE(World().GetPool<Destroy>().Has(item));
    // The timer still has its full value because no DestroySystem is listed here to count it down.
    EXPECT_FLOAT_EQ(World().GetPool<Destroy>().Get(item).DelayTimer, 10.0f);
  }
}

TEST_F(ResourcePointFixture, AStumpRisesOnceAfterItsTimeAndIsWorkableWhenTheRiseEnds) {
  // The respawn system comes after the update system, so the timer already counts the frame of the
  // depletion, and randomization comes last, so it runs in the frame in which the rise starts.
  AddFrameList<UpdateCraftResourcePointSystem, RespawnCraftResourcePointSystem, CraftPointRandomizationSystem>();
  const Point point = MakePoint(10.0f, 4, 1);
  Frames(1);  // the authored-free point is whole: nothing happens
  ASSERT_FALSE(Empty(point));
  Data(point).currentHP = 0.0f;
  Frames(1);  // depleted; its timer of 5 s already counts this frame
  ASSERT_TRUE(Empty(point));
  EXPECT_FALSE(point.obstacle->IsObstacleEnabled());
  EXPECT_FLOAT_EQ(World().GetPool<CraftResourcePointEmpty>().Get(point.entity).respawnTimer, 5.0f - 1.0f / 64.0f);

  const platform::Vec3 scaleBefore = point.graphic->GetTransform().LocalScale();
  // 5 s are 320 frames: the timer reaches 0 in the 320th frame counted from the depletion.
  Frames(318);
  EXPECT_FALSE(point.animator->triggers[AnimatorHashStrings::Rise_t]);
  EXPECT_FLOAT_EQ(Data(point).currentHP, 0.0f);
  Frames(1);
  EXPECT_TRUE(point.animator->triggers[AnimatorHashStrings::Rise_t]);
  // Health is full again as soon as the rise starts, but the point stays marked empty until the
  // rise ends, so it cannot be worked in between.
  EXPECT_FLOAT_EQ(Data(point).currentHP, 10.0f);
  EXPECT_TRUE(point.obstacle->IsObstacleEnabled());
  EXPECT_FALSE(World().GetPool<NeedCraftPointRandomize>().Has(point.entity)) << "randomised in the same frame";
  const float scale = point.graphic->GetTransform().LocalScale().x;
  EXPECT_NE(scale, scaleBefore.x);
  EXPECT_GE(scale, 0.8f);
  EXPECT_LE(scale, 1.2f);
  EXPECT_TRUE(Empty(point)) << "still rising";
  EXPECT_TRUE(point.stump->ActiveSelf());

  // The fake animator keeps a trigger set, so it is cleared by hand; a second firing would then
  // show up.
  point.animator->triggers[AnimatorHashStrings::Rise_t] = false;
  Frames(30);
  EXPECT_FALSE(point.animator->triggers[AnimatorHashStrings::Rise_t]) << "the rise fires once";
  EXPECT_EQ(ShownPart(point), 3) << "the full look is back";
  // The 4 are the items from the depletion, one for each of 4 parts. They remain because no listed
  // system removes them, so a larger number would mean that the regrowth had thrown some.
  EXPECT_TRUE(ThrownItems().size() == 4u) << "the regrowth throws nothing out";

  // Added by hand in place of the event that marks the end of the rise. The respawn system takes
  // it off again, clears the empty mark and hides the stump.
  World().GetPool<RiseEndEvent>().Add(point.entity);
  Frames(1);
  EXPECT_FALSE(Empty(point));
  EXPECT_FALSE(point.stump->ActiveSelf());
  EXPECT_FALSE(World().GetPool<RiseEndEvent>().Has(point.entity));
  // One more frame lets the update system, which ran before the mark was cleared, take over the
  // restored health. The step from 0 to 10 must not count as lost parts.
  Frames(1);
  EXPECT_FLOAT_EQ(Data(point).previousHP, 10.0f);
  EXPECT_EQ(ThrownItems().size(), 4u);
}

TEST_F(ResourcePointFixture, ARespawnTimeIsDrawnFromTheAuthoredRange) {
  AddFrameList<UpdateCraftResourcePointSystem>();
  const Point point = MakePoint(10.0f, 4, 0, 8.0f, 12.0f);
  // Seeded after MakePoint, so draws made during setup cannot shift the sequence. With 0 items per
  // part nothing is thrown, and the respawn time is the first draw.
  engine.GetRandom().Seed(7);
  platform::Random expected(7);
  Data(point).currentHP = 0.0f;
  Frames(1);
  ASSERT_TRUE(Empty(point));
  // The respawn system is not listed, so the timer still holds exactly the value drawn.
  EXPECT_FLOAT_EQ(World().GetPool<CraftResourcePointEmpty>().Get(point.entity).respawnTimer,
                  expected.Range(8.0f, 12.0f));
}

TEST_F(ResourcePointFixture, ThrownItemsJumpOnceToARandomSpotAtThePointsHeightAndLandAfterThreeTenths) {
  AddFrameList<UpdateCraftResourcePointSystem, DropCraftResourceSystem>();
  const Point point = MakePoint(10.0f, 4, 2);
  engine.GetRandom().Seed(42);
  platform::Random expected(42);
  Data(point).currentHP = 7.0f;
  Frames(1);
  const std::vector<platform::ecs::Entity> items = ThrownItems();
  ASSERT_EQ(items.size(), 2u);
  // 7 of 10 HP leave 3 parts, so the items start from look 2.
  const platform::Vec3 start = point.parts[2]->GetTransform().Position();
  std::vector<platform::Vec3> targets;
  // Repeats the system's draws from an equal seed: x and then z for each item, in the order of
  // ThrownItems. Changing the order of the draws in the system moves the targets and fails the
  // comparison below. The landing height is the point's 0.5, not that of the part look.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float x = expected.Range(-1.0f, 1.0f);
    const float z = expected.Range(-1.0f, 1.0f);
    targets.push_back({start.x + x, 0.5f, start.z + z});
  }
  for (const platform::ecs::Entity item : items) {
    EXPECT_TRUE(World().GetPool<CraftResourceDropped>().Has(item));
    EXPECT_TRUE(tweens_.IsActive(World().GetPool<CraftResource>().Get(item).moveTween));
  }
  // 0.3 s at 1/64 s is 19.2 frames: the jump ends in the 20th frame's tween update, the throw's frame counted.
  Frames(18);
  for (const platform::ecs::Entity item : items) EXPECT_FALSE(World().GetPool<CraftResourceReady>().Has(item));
  Frames(1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_TRUE(World().GetPool<CraftResourceReady>().Has(items[i]));
    const platform::Vec3 landed = PositionOf(items[i]);
    EXPECT_NEAR(landed.x, targets[i].x, 1e-5f);
    EXPECT_NEAR(landed.y, targets[i].y, 1e-5f);
    EXPECT_NEAR(landed.z, targets[i].z, 1e-5f);
  }
  const platform::Vec3 rest = PositionOf(items[0]);
  // Twice the length of a jump, so a second throw would have moved the item or left it in the air.
  Frames(40);
  EXPECT_EQ(PositionOf(items[0]), rest) << "thrown only once per spawn";
}

// Timed rock items on the ground with chosen timers, cut down to 100 a frame at a time.
class TimedItemsCapTest : public ResourcesFixture {
 protected:
  // The cap system runs before DestroySystem, so the item it selects is gone within the same
  // frame.
  TimedItemsCapTest() { AddFrameList<DestroyCraftResourceSystem, DestroySystem>(); }

  // A timer of 0 or less leaves the item as it was spawned, which the tests use for untimed wood.
  platform::GameObject* Lay(const brevix::BXPrefab& prefab, float timer) {
    platform::GameObject* item = Spawn(prefab);
    if (timer > 0.0f) World().GetPool<Destroy>().GetOrAdd(EntityOf(*item)).DelayTimer = timer;
    return item;
  }
  // An item returned to its pool is inactive, so this gives the number still lying on the ground.
  static int Active(const std::vector<platform::GameObject*>& items) {
    int count = 0;
    for (const platform::GameObject* item : items) count += item->ActiveSelf() ? 1 : 0;
    return count;
  }
};

TEST_F(TimedItemsCapTest, AHundredStayButTheHundredAndFirstClosestToExpiringGoes) {
  std::vector<platform::GameObject*> items;
  // Timers run from 5 to 104 s, so none runs out during the test and a removal can only come from
  // the cap.
  for (int i = 0; i < 100; ++i) items.push_back(Lay(BXPrefabs::Craft_Resource_Rock, 5.0f + static_cast<float>(i)));
  for (int i = 0; i < 5; ++i) items.push_back(Lay(BXPrefabs::Craft_Resource_Wood, 0.0f));  // untimed: not counted
  Frames(1);
  EXPECT_EQ(Active(items), 105) << "100 timed items are allowed";

  // The 101st timed item, and at 2 s the closest to expiring. One has to go, which brings 106
  // active items back to 105.
  platform::GameObject* closest = Lay(BXPrefabs::Craft_Resource_Rock, 2.0f);
  items.push_back(closest);
  Frames(1);
  EXPECT_FALSE(closest->ActiveSelf());
  EXPECT_EQ(Active(items), 105);
}

TEST_F(TimedItemsCapTest, OfEqualTimersTheFirstGoesAndOnlyOneAFrame) {
  std::vector<platform::GameObject*> items;
  // 99 long timers and three of 3 s make 102, two over the cap. The first frame removes `first`,
  // and the second takes either of the other two, which the test leaves open.
  for (int i = 0; i < 99; ++i) items.push_back(Lay(BXPrefabs::Craft_Resource_Rock, 9.0f));
  platform::GameObject* first = Lay(BXPrefabs::Craft_Resource_Rock, 3.0f);
  platform::GameObject* second = Lay(BXPrefabs::Craft_Resource_Rock, 3.0f);
  platform::GameObject* third = Lay(BXPrefabs::Craft_Resource_Rock, 3.0f);
  items.insert(items.end(), {first, second, third});
  Frames(1);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_TRUE(third->ActiveSelf());
  Frames(1);
  EXPECT_NE(second->ActiveSelf(), third->ActiveSelf()) << "one a frame";
  // The count stops at 100 once the surplus is gone. Only 7 frames, about 0.11 s, have passed, so
  // no 3 s timer has expired by itself.
  Frames(5);
  EXPECT_EQ(Active(items), 100);
}

}  // namespace
}  // namespace game::world_test
