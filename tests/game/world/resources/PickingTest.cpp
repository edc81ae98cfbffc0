/*
 * Drives the pick, label and removal systems together and checks how a landed item travels from
 * the ground to the wallet. A test spawns an item, marks it as landed and admits the character to
 * its zone; stepping frames then lets the pick system start a flight, the wallet count it on
 * arrival and the removal system return the object to its pool. Backpack room is shared state:
 * wallet contents and units still in flight both use it up. Labels are followed through their
 * wait, their fade and their return. Timings are counted in frames of 1/64 s, so changing a
 * duration in the systems shifts the frame counts here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ResourcesFixture.h"
#include "framework/entities/TagRefWrapper.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXTags.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/ResourceLabel.h"
#include "game/world/components/Spawned.h"
#include "game/world/removal/DestroySystem.h"
#include "game/world/resources/PickCraftResourceSystem.h"
#include "game/world/resources/ResourceLabelSystem.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/LogCapture.h"

namespace game::world_test {
namespace {

using brevix::BXTag;
using Collected = std::vector<std::pair<std::string, int>>;

// A character at (0, 0, 5) and the pick, label and removal systems in frame order.
class PickingFixture : public ResourcesFixture {
 protected:
  // The order matters to the tests: picking comes first and removal last, so a timer put on in a
  // frame is already counted down in that same frame.
  PickingFixture() {
    AddFrameList<PickCraftResourceSystem, ResourceLabelSystem, DestroySystem>();
    character_ = MakeCharacter({0.0f, 0.0f, 5.0f});
  }

  // Index 0 is the system's place in the list given to the constructor; reordering that list
  // breaks this lookup.
  [[nodiscard]] PickCraftResourceSystem& Pick() const { return System<PickCraftResourceSystem>(0); }

  // A landed item at the position whose zone admits the character.
  platform::ecs::Entity Landed(const brevix::BXPrefab& prefab, platform::Vec3 position = {2.0f, 0.0f, 5.0f}) {
    platform::GameObject* object = Spawn(prefab, position);
    const platform::ecs::Entity item = EntityOf(*object);
    // Without this mark the item counts as still in its drop-out jump and would not be picked,
    // whoever is admitted.
    World().GetPool<CraftResourceReady>().Add(item);
    Admit(item, character_);
    return item;
  }
  // Stores a packed reference, so an entity deleted later can be told from a live one. Calling it
  // again adds another admitted entity to the same item.
  void Admit(platform::ecs::Entity item, platform::ecs::Entity who) {
    World().GetPool<CanInteract>().GetOrAdd(item).InteractingPackedEntity.Add(Pack(who));
  }
  // Adds the difference to the present count, which may be negative: SetWood(9) with 10 in the
  // wallet adds -1.
  void SetWood(int count) { wallet_->AddResource(BXTags::Resource_Wood, count - Wood()); }
  [[nodiscard]] int Wood() const { return wallet_->GetResourceCount(BXTags::Resource_Wood); }
  [[nodiscard]] bool Picked(platform::ecs::Entity item) const {
    return World().GetPool<CraftResourcePicked>().Has(item);
  }
  // Spawned is present while a pooled object is in use and is stripped on its return, so it serves
  // as the sign of being out of the pool.
  [[nodiscard]] bool OutOfPool(platform::ecs::Entity item) const { return World().GetPool<Spawned>().Has(item); }
  [[nodiscard]] CraftResource& Resource(platform::ecs::Entity item) const {
    return World().GetPool<CraftResource>().Get(item);
  }
  // Live and fading labels out of their pool, in filter order.
  [[nodiscard]] std::vector<platform::ecs::Entity> Labels() const {
    std::vector<platform::ecs::Entity> labels;
    for (const platform::ecs::Entity entity : World().Filter<ResourceLabel, Spawned>().End()) labels.push_back(entity);
    return labels;
  }
  [[nodiscard]] ResourceLabel& Label(platform::ecs::Entity entity) const {
    return World().GetPool<ResourceLabel>().Get(entity);
  }

  platform::ecs::Entity character_ = -1;
};

// The wallet contents and backpack level to set up, the kind of resource asked about, and whether
// the backpack should have no room left for it.
struct LimitCase {
  const char* name;
  int wood;
  int rock;
  int backpackLevel;
  const BXTag* tag;
  bool reached;
};

class IsLimitReachedTest : public PickingFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(IsLimitReachedTest, ComparesTheBackpacksKindsWithItsCapacity) {
  const LimitCase& c = GetParam();
  player_->SetBackpackLevel(c.backpackLevel);
  wallet_->AddResource(BXTags::Resource_Wood, c.wood);
  wallet_->AddResource(BXTags::Resource_Rock, c.rock);
  // Added in each case, so a sum that wrongly counted money would go over the capacity and fail
  // the cases that expect room.
  wallet_->AddResource(BXTags::Resource_Money, 500);
  EXPECT_EQ(Pick().IsLimitReached(*c.tag), c.reached);
}

// Level 0 holds 10 units: 9 leaves room, 10 does not, and 6 wood with 4 rock fill it just as well.
// At level 1 the 15 units of 10 + 5 still fit and the 20 of 15 + 5 do not. Asking about money
// gives false even with 10 wood carried.
INSTANTIATE_TEST_SUITE_P(Limits, IsLimitReachedTest,
                         ::testing::Values(LimitCase{"Empty", 0, 0, 0, &BXTags::Resource_Wood, false},
                                           LimitCase{"OneShort", 9, 0, 0, &BXTags::Resource_Wood, false},
                                           LimitCase{"Full", 10, 0, 0, &BXTags::Resource_Wood, true},
                                           LimitCase{"Over", 12, 0, 0, &BXTags::Resource_Rock, true},
                                           LimitCase{"KindsAddUp", 6, 4, 0, &BXTags::Resource_Rock, true},
                                           LimitCase{"MoneyIsNotCarried", 10, 0, 0, &BXTags::Resource_Money, false},
                                           LimitCase{"BiggerBackpack", 10, 5, 1, &BXTags::Resource_Wood, false},
                                           LimitCase{"BiggerBackpackFull", 15, 5, 1, &BXTags::Resource_Wood, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickingFixture, ALandedItemFliesIntoTheCharacterAndCountsOnArrival) {
  const platform::ecs::Entity item = Landed(BXPrefabs::Craft_Resource_Wood);
  platform::GameObject* object = World().GetPool<brevix::SceneObjectRef>().Get(item).instance.Get();
  Frames(1);
  ASSERT_TRUE(Picked(item));
  // The item becomes a child of the character at the pick, so it follows a moving character and
  // also shares its fate if the character is destroyed.
  EXPECT_EQ(&object->GetTransform().Parent()->GetGameObject(),
            World().GetPool<brevix::SceneObjectRef>().Get(character_).instance.Get());
  EXPECT_EQ(Wood(), 0) << "counted on arrival, not at the pick";
  EXPECT_EQ(Vibrations(), 1);
  // 0.1 s is 6.4 frames: the flight ends in the 7th frame's tween update, the pick's frame counted.
  Frames(5);
  EXPECT_EQ(Wood(), 0);
  EXPECT_TRUE(OutOfPool(item));
  Frames(1);
  EXPECT_EQ(Wood(), 1);
  EXPECT_EQ(collected, (Collected{{"Resource/Wood", 1}}));
  EXPECT_FALSE(OutOfPool(item));
  EXPECT_FALSE(object->ActiveSelf()) << "back in its pool";
  EXPECT_FALSE(Picked(item));
}

// The limit has to count units in flight. With 9 in the wallet the first pick makes 9 + 1 = 10, so
// the second and third are refused in the same frame, although the wallet itself still says 9
// until the flight ends.
TEST_F(PickingFixture, WithOneUnitOfRoomOnlyOneOfThreeItemsIsTakenAndTheLabelShowsIt) {
  SetWood(9);
  const platform::ecs::Entity first = Landed(BXPrefabs::Craft_Resource_Wood);
  const platform::ecs::Entity second = Landed(BXPrefabs::Craft_Resource_Wood);
  const platform::ecs::Entity third = Landed(BXPrefabs::Craft_Resource_Wood);
  Frames(1);
  EXPECT_TRUE(Picked(first));
  EXPECT_FALSE(Picked(second)) << "the unit in flight takes the last room";
  EXPECT_FALSE(Picked(third));
  EXPECT_TRUE(Resource(second).limitJumpLaunched) << "a full backpack makes the others hop";
  EXPECT_EQ(Pick().BackpackUnitsInFlight(), 1);
  // Long enough for the first item's seven-frame flight. The wallet is then full by itself, so the
  // other two stay refused.
  Frames(10);
  EXPECT_EQ(Wood(), 10);
  EXPECT_EQ(collected, (Collected{{"Resource/Wood", 1}}));
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Label(Labels()[0]).resourceCount, 1) << "the label counts only what arrives";
  EXPECT_TRUE(OutOfPool(second));
  EXPECT_TRUE(OutOfPool(third));
  EXPECT_FALSE(Picked(second));
}

TEST_F(PickingFixture, MoneyIsNeverStoppedByAFullBackpack) {
  SetWood(10);
  // Set up before the coin is laid down, so the capture is in place when the pick is logged.
  const platform::testing::LogCapture log;
  const platform::ecs::Entity coin = Landed(BXPrefabs::Craft_Resource_Money);
  const platform::ecs::Entity wood = Landed(BXPrefabs::Craft_Resource_Wood);
  Frames(8);
  // One coin is worth 5, and the full amount arrives although the backpack is at its limit; the
  // wood beside it stays on the ground.
  EXPECT_EQ(wallet_->GetResourceCount(BXTags::Resource_Money), 5);
  EXPECT_EQ(collected, (Collected{{"Resource/Money", 5}}));
  EXPECT_FALSE(OutOfPool(coin));
  EXPECT_TRUE(OutOfPool(wood));
  EXPECT_EQ(Wood(), 10);
  EXPECT_TRUE(Labels().empty()) << "coins show no label";
  EXPECT_EQ(log.MessagesStartingWith("Economy: "), std::vector<std::string>{"Economy: picked 5 Resource/Money"})
      << "only what reaches the wallet is written down";
}

TEST_F(PickingFixture, AFullBackpackMakesAnAdmittedItemHopEverySixTenthsUntilThereIsRoom) {
  SetWood(10);
  const platform::ecs::Entity item = Landed(BXPrefabs::Craft_Resource_Wood, {2.0f, 0.0f, 5.0f});
  // The hop takes its ground height from InitialPosition, so that is set to 0 while the object
  // itself is lifted to 0.3 on the next line.
  World().GetPool<brevix::TransformRef>().Get(item).InitialPosition.y = 0.0f;
  TransformOf(item).SetPosition({2.0f, 0.3f, 5.0f});  // lifted: the hop starts from the ground
  std::vector<int> hopFrames;
  platform::TweenHandle last;
  for (int frame = 1; frame <= 120; ++frame) {
    Frames(1);
    const platform::TweenHandle hop = Resource(item).limitJumpTween;
    // Each hop brings a new tween handle, so a change of handle marks the frame in which a hop
    // started. The unset handle in `last` makes the first hop count as well.
    if (hop != last) hopFrames.push_back(frame);
    last = hop;
  }
  // 0.6 s is 38.4 frames: a hop ends in its 39th frame's tween update and the next starts in the frame after.
  EXPECT_EQ(hopFrames, (std::vector<int>{1, 40, 79, 118}));
  EXPECT_FALSE(Picked(item));
  EXPECT_EQ(Vibrations(), 0);

  // The hop that began in frame 118 is still under way at this point, so the pick in the next
  // frame also shows that a running hop does not delay it.
  SetWood(9);
  Frames(1);
  EXPECT_TRUE(Picked(item)) << "taken as soon as there is room";
  Frames(7);
  EXPECT_EQ(Wood(), 10);
}

// Covers the order of two steps when a hop starts: the old tween has to be ended first and the
// flag raised after. The other way round, the old hop's completion would clear the flag while the
// new hop is in the air.
TEST_F(PickingFixture, AnOldHopEndsBeforeANewOneRaisesTheFlag) {
  SetWood(10);
  const platform::ecs::Entity item = Landed(BXPrefabs::Craft_Resource_Wood);
  Frames(1);
  const platform::TweenHandle first = Resource(item).limitJumpTween;
  // The old hop must still be running here, or the test would not exercise the overlap.
  ASSERT_TRUE(tweens_.IsActive(first));
  Resource(item).limitJumpLaunched = false;  // as after a reset that left the hop running
  Frames(1);
  EXPECT_FALSE(tweens_.IsActive(first));
  EXPECT_TRUE(tweens_.IsActive(Resource(item).limitJumpTween));
  EXPECT_TRUE(Resource(item).limitJumpLaunched) << "the completed hop must not lower the new hop's flag";
}

TEST_F(PickingFixture, AnItemNobodyLiveIsAdmittedToStaysOnTheGround) {
  const platform::ecs::Entity gone = NewEntity();
  World().GetPool<Destroy>().Add(gone);
  // Packed while the entity is alive and deleted on the next line, which leaves the item admitting
  // someone who no longer exists.
  const platform::ecs::PackedEntity stale = Pack(gone);
  World().DelEntity(gone);
  platform::GameObject* object = Spawn(BXPrefabs::Craft_Resource_Wood, {1.0f, 0.0f, 1.0f});
  const platform::ecs::Entity item = EntityOf(*object);
  World().GetPool<CraftResourceReady>().Add(item);
  World().GetPool<CanInteract>().Add(item).InteractingPackedEntity.Add(stale);
  const platform::ecs::Entity notLanded = EntityOf(*Spawn(BXPrefabs::Craft_Resource_Wood));
  // The opposite case: a live character is admitted, but the item has no CraftResourceReady.
  Admit(notLanded, character_);
  Frames(3);
  EXPECT_FALSE(Picked(item));
  EXPECT_FALSE(Picked(notLanded)) << "an item in its drop-out jump cannot be picked";
  EXPECT_EQ(Vibrations(), 0);
}

TEST_F(PickingFixture, ATimedItemPickedJustBeforeItsTimeRunsOutStillArrives) {
  const platform::ecs::Entity item = Landed(BXPrefabs::Craft_Resource_Rock);
  // 0.05 s runs out in the 4th frame, while the flight takes 7. The item arrives only because the
  // pick takes the Destroy component off; left on, it would remove the item in mid-flight.
  World().GetPool<Destroy>().Add(item).DelayTimer = 0.05f;
  Frames(1);
  EXPECT_FALSE(World().GetPool<Destroy>().Has(item));
  Frames(7);
  EXPECT_EQ(wallet_->GetResourceCount(BXTags::Resource_Rock), 1);
  EXPECT_EQ(collected, (Collected{{"Resource/Rock", 1}}));
}

// An item built by hand has no Spawned mark and no pool to go back to, so arrival has to destroy
// the object and its entity. The values are set on the wrappers before MakeEntity, so the entity
// starts with them.
TEST_F(PickingFixture, AnItemNoPoolMadeIsDestroyedOnArrival) {
  platform::GameObject& object = MakeObject("Loose wood");
  CraftResource resource;
  resource.resourceValue = 2;
  object.AddBehaviour<CraftResourceWrapper>().SetValue(resource);
  object.AddBehaviour<brevix::TagRefWrapper>().SetValue({{BXTags::Resource_Wood}});
  const platform::ecs::Entity item = MakeEntity(object);
  World().GetPool<CraftResourceReady>().Add(item);
  Admit(item, character_);
  platform::ObjRef<platform::GameObject> watched(object);
  Frames(8);
  // The single item carries a resourceValue of 2, so one arrival adds 2.
  EXPECT_EQ(Wood(), 2);
  EXPECT_FALSE(watched) << "it would ride on the character for ever";
  EXPECT_FALSE(World().IsEntityAlive(item));
}

TEST_F(PickingFixture, PicksWithinTheWaitShareOneLabelPerKindStackedByHeight) {
  now_ = 100.0;
  const platform::ecs::Entity wood1 = Landed(BXPrefabs::Craft_Resource_Wood);
  Frames(1);
  ASSERT_EQ(Labels().size(), 1u);
  const platform::ecs::Entity woodLabel = Labels()[0];
  EXPECT_FLOAT_EQ(Label(woodLabel).yOffset, 5.0f);
  // The label stands yOffset above the character: (0, 0, 5) raised by 5.
  EXPECT_EQ(TransformOf(woodLabel).Position(), (platform::Vec3{0.0f, 5.0f, 5.0f}));
  EXPECT_EQ(Label(woodLabel).resourceText->GetText(), "+1");
  EXPECT_EQ(Label(woodLabel).resourceIconImage->Sprite(), "ui/wood.png");
  EXPECT_TRUE(Picked(wood1));

  Frames(30);  // about half the label's second
  // Both items are picked in the same frame: the wood joins the live label, while the rock, a
  // different kind, opens its own.
  Landed(BXPrefabs::Craft_Resource_Wood);
  Landed(BXPrefabs::Craft_Resource_Rock);
  Frames(1);
  ASSERT_EQ(Labels().size(), 2u);
  EXPECT_EQ(Label(woodLabel).resourceCount, 2);
  // The pick set the timer back to 1 s and the same frame already took 1/64 s off it. Without the
  // restart it would stand near half a second.
  EXPECT_FLOAT_EQ(Label(woodLabel).timer, 1.0f - 1.0f / 64.0f) << "each pick restarts the wait";
  const platform::ecs::Entity rockLabel = Labels()[1];
  EXPECT_EQ(Label(rockLabel).resourceTag, BXTags::Resource_Rock);
  EXPECT_FLOAT_EQ(Label(rockLabel).yOffset, 7.0f) << "two units above the live one";
  EXPECT_EQ(Vibrations(), 1) << "picks within half a second vibrate once";

  // Moves the character by hand; the label should be at (3, 0, 0) plus its height of 5 after a
  // single frame.
  TransformOf(character_).SetPosition({3.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(TransformOf(woodLabel).Position(), (platform::Vec3{3.0f, 5.0f, 0.0f})) << "a live label follows";
  EXPECT_EQ(Label(woodLabel).resourceText->GetText(), "+2");
}

TEST_F(PickingFixture, ALabelRisesFadesAndGoesAndALaterPickStartsANewOne) {
  Landed(BXPrefabs::Craft_Resource_Wood);
  Frames(1);
  const platform::ecs::Entity label = Labels().at(0);
  platform::GameObject* object = World().GetPool<brevix::SceneObjectRef>().Get(label).instance.Get();
  // The wait of 1 s counts from the pick's frame: it runs out in the 64th.
  Frames(62);
  // The pick's frame and these 62 make 63, one short of the 64 that a second takes. IsLoaded
  // appears on a label when its fade begins.
  EXPECT_FALSE(World().GetPool<IsLoaded>().Has(label));
  Frames(1);
  ASSERT_TRUE(World().GetPool<IsLoaded>().Has(label));
  // The removal timer goes on together with the fade, so the label returns to its pool without a
  // further step from the label system.
  ASSERT_TRUE(World().GetPool<Destroy>().Has(label));
  const float startY = TransformOf(label).Position().y;

  Landed(BXPrefabs::Craft_Resource_Wood);
  Frames(1);
  // The fading label still counts as out of its pool, so two are listed, but it no longer takes
  // new picks or holds its place in the stack.
  ASSERT_EQ(Labels().size(), 2u) << "a pick after the fade began starts a new label";
  const platform::ecs::Entity fresh = Labels()[1];
  EXPECT_EQ(Label(fresh).resourceCount, 1);
  EXPECT_FLOAT_EQ(Label(fresh).yOffset, 5.0f) << "a fading label no longer counts for the height";

  Frames(20);  // 0.33 s into the fade
  EXPECT_GT(TransformOf(label).Position().y, startY + 0.5f);
  EXPECT_LT(Label(label).canvasGroup->Alpha(), 1.0f);
  EXPECT_TRUE(object->ActiveSelf());
  // Frame 64 is the fade's first, so its 32nd is frame 95. These frames lead up to frame 96, one
  // past it.
  Frames(11);  // the 0.5 s removal timer ran out in the 32nd frame of the fade
  EXPECT_FALSE(object->ActiveSelf()) << "back in its pool";
  EXPECT_EQ(Labels(), std::vector{fresh});
}

TEST_F(PickingFixture, ATakerGoneInFlightTakesItsItemAlongAndLeavesItsLabelToFadeWhereItIs) {
  const platform::ecs::Entity item = Landed(BXPrefabs::Craft_Resource_Wood);
  platform::ObjRef<platform::GameObject> flying(World().GetPool<brevix::SceneObjectRef>().Get(item).instance.Get());
  Frames(1);
  ASSERT_TRUE(Picked(item));
  ASSERT_EQ(Labels().size(), 1u);
  const platform::ecs::Entity label = Labels()[0];
  // A copy of the position, to compare with after the character is gone.
  const platform::Vec3 placed = TransformOf(label).Position();

  // Destroys the character while the item is its child and still in flight, so the item's arrival
  // does not take place.
  engine.Destroy(*World().GetPool<brevix::SceneObjectRef>().Get(character_).instance.Get());
  Frames(10);
  EXPECT_FALSE(flying) << "a child of the character, it went with it";
  EXPECT_EQ(Wood(), 0) << "it never arrived";
  EXPECT_TRUE(collected.empty());
  EXPECT_EQ(TransformOf(label).Position(), placed) << "no one left to follow";
  // Wait and fade together take about 1.5 s, or 96 frames; the 101 stepped since the pick cover
  // both.
  Frames(90);
  EXPECT_TRUE(Labels().empty()) << "it still fades and goes back to its pool";
  // The label and the flight both lost their target, and neither may report an error over it.
  EXPECT_EQ(engine.ErrorCount(), 0);
}

}  // namespace
}  // namespace game::world_test
