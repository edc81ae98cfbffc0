/*
 * Pins down what returning an object to a pool does to its components. One test compares a full
 * table of component types with the set that release strips off. The others drive single wrappers
 * and pools: a value is authored and the entity made, the live component is dirtied, and then
 * Reset, or removing and adding again, must give back a clean one. Authored values must survive
 * this while running state must not. Wrappers get their value before the entity is made, since
 * that is the value Reset returns to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "framework/pools/IBXPoolRemove.h"
#include "game/world/components/AnimateWind.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/BoundsRef.h"
#include "game/world/components/BuildingAnimation.h"
#include "game/world/components/Cable.h"
#include "game/world/components/CameraRef.h"
#include "game/world/components/CameraTarget.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/CanControl.h"
#include "game/world/components/CanCraft.h"
#include "game/world/components/CanDropResource.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CanSpawnMoney.h"
#include "game/world/components/ColliderRef.h"
#include "game/world/components/CraftHitEvent.h"
#include "game/world/components/CraftPointRandomization.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourceDropped.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/DeactivateInvisible.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/DestroyWheelEvent.h"
#include "game/world/components/Elevator.h"
#include "game/world/components/ElevatorMoving.h"
#include "game/world/components/EnergyCounterGraphic.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/EnergyLimitCounterGraphic.h"
#include "game/world/components/GameTasksContainer.h"
#include "game/world/components/GenerateID.h"
#include "game/world/components/GetCraftHit.h"
#include "game/world/components/HasID.h"
#include "game/world/components/HealthRef.h"
#include "game/world/components/House.h"
#include "game/world/components/IKRigRef.h"
#include "game/world/components/IgnoreSorting.h"
#include "game/world/components/InteractionZone.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/components/InteractionZoneSendEvent.h"
#include "game/world/components/InteractionZoneTimer.h"
#include "game/world/components/InventoryResourceDropInProgress.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/IsCharacterPickResource.h"
#include "game/world/components/IsCrafted.h"
#include "game/world/components/IsCrafting.h"
#include "game/world/components/IsDropping.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/IsMoving.h"
#include "game/world/components/IsVisible.h"
#include "game/world/components/LockControl.h"
#include "game/world/components/MoneyGenerator.h"
#include "game/world/components/NavMeshAgentRef.h"
#include "game/world/components/NavMeshObstacleRef.h"
#include "game/world/components/NavigationArrow.h"
#include "game/world/components/NeedCraftPointRandomize.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/Player.h"
#include "game/world/components/PoolRemovableComponents.h"
#include "game/world/components/Portal.h"
#include "game/world/components/ResourceConverter.h"
#include "game/world/components/ResourceLabel.h"
#include "game/world/components/ResourcesStack.h"
#include "game/world/components/ResourcesStackMaxLabel.h"
#include "game/world/components/RiseEndEvent.h"
#include "game/world/components/RotateGraphic.h"
#include "game/world/components/SpawnPoint.h"
#include "game/world/components/SpawnResourceLabel.h"
#include "game/world/components/Spawned.h"
#include "game/world/components/SpeedRef.h"
#include "game/world/components/Station.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/StationWheelAnimation.h"
#include "game/world/components/TaskTargetID.h"
#include "game/world/components/UpdateLevel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/components/UpgradePlayerHouse.h"
#include "game/world/components/VisibilityBounds.h"

namespace game {
namespace {

// A row keeps the type as a run time id, so that components of unrelated types fit in one list and
// can be checked in one loop.
struct Expectation {
  std::string name;
  platform::ecs::ComponentTypeId type;
  bool removable;
};

// T can't be deduced from the arguments, so each row names its type explicitly. The text is
// separate and serves only to label a failure; keep the two in step when adding a row.
template <class T>
Expectation Row(std::string name, bool removable) {
  return {std::move(name), platform::ecs::ComponentTypeIdOf<T>(), removable};
}

// The whole catalogue, each component with whether pool release takes it off.
TEST(PoolRemovableComponentsTest, ExactlyTheMarkedComponentsLeaveAReleasedEntity) {
  // A name says little about the flag: CraftHitEvent and RiseEndEvent are taken off, while
  // DestroyWheelEvent and IsBuildingEvent stay. A component that stays has to be brought back to
  // its starting state some other way, such as the wrapper Reset tested below. Changing a flag
  // here means that the set used by the pools has changed too.
  const std::vector<Expectation> catalogue{
      Row<AnimateWind>("AnimateWind", false),
      Row<AnimatorRef>("AnimatorRef", false),
      Row<BoundsRef>("BoundsRef", false),
      Row<BuildingAnimation>("BuildingAnimation", false),
      Row<Cable>("Cable", false),
      Row<CameraRef>("CameraRef", false),
      Row<CameraTarget>("CameraTarget", false),
      Row<CanBeUpgraded>("CanBeUpgraded", true),
      Row<CanControl>("CanControl", false),
      Row<CanCraft>("CanCraft", false),
      Row<CanDropResource>("CanDropResource", true),
      Row<CanInteract>("CanInteract", true),
      Row<CanSpawnMoney>("CanSpawnMoney", false),
      Row<ColliderRef>("ColliderRef", false),
      Row<CraftHitEvent>("CraftHitEvent", true),
      Row<CraftPointRandomization>("CraftPointRandomization", false),
      Row<CraftResource>("CraftResource", false),
      Row<CraftResourceDropped>("CraftResourceDropped", true),
      Row<CraftResourcePicked>("CraftResourcePicked", true),
      Row<CraftResourcePoint>("CraftResourcePoint", false),
      Row<CraftResourcePointEmpty>("CraftResourcePointEmpty", true),
      Row<CraftResourceReady>("CraftResourceReady", true),
      Row<DeactivateInvisible>("DeactivateInvisible", false),
      Row<Destroy>("Destroy", true),
      Row<DestroyWheelEvent>("DestroyWheelEvent", false),
      Row<Elevator>("Elevator", false),
      Row<ElevatorMoving>("ElevatorMoving", false),
      Row<EnergyCounterGraphic>("EnergyCounterGraphic", false),
      Row<EnergyLimit>("EnergyLimit", false),
      Row<EnergyLimitCounterGraphic>("EnergyLimitCounterGraphic", false),
      Row<GameTasksContainer>("GameTasksContainer", false),
      Row<GenerateID>("GenerateID", false),
      Row<GetCraftHit>("GetCraftHit", true),
      Row<HasID>("HasID", true),
      Row<HealthRef>("HealthRef", false),
      Row<House>("House", false),
      Row<IKRigRef>("IKRigRef", false),
      Row<IgnoreSorting>("IgnoreSorting", true),
      Row<InteractionZone>("InteractionZone", false),
      Row<InteractionZoneGraphic>("InteractionZoneGraphic", false),
      Row<InteractionZoneSendEvent>("InteractionZoneSendEvent", false),
      Row<InteractionZoneTimer>("InteractionZoneTimer", false),
      Row<InventoryResourceDropInProgress>("InventoryResourceDropInProgress", true),
      Row<InventoryResourceDropStarted>("InventoryResourceDropStarted", true),
      Row<IsBuildingEvent>("IsBuildingEvent", false),
      Row<IsCharacterPickResource>("IsCharacterPickResource", true),
      Row<IsCrafted>("IsCrafted", true),
      Row<IsCrafting>("IsCrafting", true),
      Row<IsDropping>("IsDropping", true),
      Row<IsLoaded>("IsLoaded", true),
      Row<IsMoving>("IsMoving", true),
      Row<IsVisible>("IsVisible", false),
      Row<LockControl>("LockControl", true),
      Row<MoneyGenerator>("MoneyGenerator", false),
      Row<NavMeshAgentRef>("NavMeshAgentRef", false),
      Row<NavMeshObstacleRef>("NavMeshObstacleRef", false),
      Row<NavigationArrow>("NavigationArrow", false),
      Row<NeedCraftPointRandomize>("NeedCraftPointRandomize", false),
      Row<NeedSave>("NeedSave", true),
      Row<Player>("Player", false),
      Row<Portal>("Portal", false),
      Row<ResourceConverter>("ResourceConverter", false),
      Row<ResourceLabel>("ResourceLabel", false),
      Row<ResourcesStack>("ResourcesStack", false),
      Row<ResourcesStackMaxLabel>("ResourcesStackMaxLabel", false),
      Row<RiseEndEvent>("RiseEndEvent", true),
      Row<RotateGraphic>("RotateGraphic", false),
      Row<SpawnPoint>("SpawnPoint", false),
      Row<SpawnResourceLabel>("SpawnResourceLabel", false),
      Row<Spawned>("Spawned", true),
      Row<SpeedRef>("SpeedRef", false),
      Row<Station>("Station", false),
      Row<StationWheel>("StationWheel", false),
      Row<StationWheelAnimation>("StationWheelAnimation", false),
      Row<TaskTargetID>("TaskTargetID", false),
      Row<UpdateLevel>("UpdateLevel", false),
      Row<UpgradableBuilding>("UpgradableBuilding", false),
      Row<UpgradePlayerHouse>("UpgradePlayerHouse", false),
      Row<VisibilityBounds>("VisibilityBounds", false)};
  // Guards the table against dropped rows. A new component needs its own row and a higher number
  // here.
  ASSERT_EQ(catalogue.size(), 79u);
  int removable = 0;
  for (const Expectation& row : catalogue) {
    // Compares both ways: a marked type missing from the set fails, and so does an unmarked type
    // that got into it. The name is printed because all rows share this one line.
    EXPECT_EQ(brevix::BXPoolRemoveTypes::Contains(row.type), row.removable) << row.name;
    removable += row.removable ? 1 : 0;
  }
  // Summed from the table's own flags, not from the set: 24 of the 79 rows are true and 55 are
  // false. Flipping one flag therefore has to be a deliberate change in two places.
  EXPECT_EQ(removable, 24);
}

// Adds nothing to the fixture but a suite name of its own. GoogleTest does not allow TEST and
// TEST_F in one suite, and the catalogue test above uses plain TEST.
class PoolResetTest : public world_test::WorldFixture {};

// Covers both ways back for a pooled item: the component is still there and gets overwritten, or
// it has been deleted and must be added again.
TEST_F(PoolResetTest, AResetItemComesBackAsAuthoredWithItsStateCleared) {
  platform::GameObject& item = MakeObject("Wood");
  auto& wrapper = item.AddBehaviour<CraftResourceWrapper>();
  CraftResource authored;
  authored.resourceValue = 3;
  authored.destroyTime = 10.0f;
  // Must precede MakeEntity: this is both what the entity starts with and what Reset goes back to.
  wrapper.SetValue(authored);
  const platform::ecs::Entity entity = MakeEntity(item);

  // A reference into the pool, so the writes below change the entity's component and leave the
  // wrapper's authored value alone. That is why 3 can still be restored after 7 is written.
  CraftResource& live = World().GetPool<CraftResource>().Get(entity);
  live.resourceValue = 7;
  // Arbitrary numbers that make the handle differ from an empty one; no tween is started here.
  live.moveTween = platform::TweenHandle{4, 9};
  live.limitJumpLaunched = true;
  wrapper.Reset();
  // Fetched again after Reset instead of reading through the earlier reference, so the check
  // doesn't rely on the component keeping its place in the pool.
  const CraftResource& reset = World().GetPool<CraftResource>().Get(entity);
  // The value goes from 3 to 7 and back to 3, while the tween handle and the jump flag, which were
  // never authored, return to their unset state.
  EXPECT_EQ(reset.resourceValue, 3);
  EXPECT_FLOAT_EQ(reset.destroyTime, 10.0f);
  EXPECT_FALSE(reset.moveTween.IsSet());
  EXPECT_FALSE(reset.limitJumpLaunched);

  // Something deleted the component before the release: it comes back as authored.
  World().GetPool<CraftResource>().Del(entity);
  // The entity itself is still alive, which is what lets Reset put the component back. For a dead
  // entity the label test below expects the opposite.
  wrapper.Reset();
  // Asserted first, because reading a component that isn't there would make the next check
  // meaningless.
  ASSERT_TRUE(World().GetPool<CraftResource>().Has(entity));
  EXPECT_EQ(World().GetPool<CraftResource>().Get(entity).resourceValue, 3);
}

// Separates the two kinds of field in one component: waitTimer is authored and must stay at 0.5,
// while the count and the running timer are state and must return to 0.
TEST_F(PoolResetTest, ALabelResetsItsStateAndADeadEntityIsLeftAlone) {
  platform::GameObject& label = MakeObject("Label");
  auto& wrapper = label.AddBehaviour<ResourceLabelWrapper>();
  ResourceLabel authored;
  authored.waitTimer = 0.5f;
  wrapper.SetValue(authored);
  const platform::ecs::Entity entity = MakeEntity(label);
  ResourceLabel& live = World().GetPool<ResourceLabel>().Get(entity);
  // Every state field is moved away from its default, since a field still at 0 would pass whether
  // or not Reset did anything.
  live.resourceCount = 4;
  live.timer = 0.3f;
  live.yOffset = 2.0f;
  wrapper.Reset();
  EXPECT_EQ(World().GetPool<ResourceLabel>().Get(entity).resourceCount, 0);
  EXPECT_FLOAT_EQ(World().GetPool<ResourceLabel>().Get(entity).timer, 0.0f);
  // Same component, same Reset, but the authored 0.5 is kept, so resetting is not just a matter of
  // zeroing everything.
  EXPECT_FLOAT_EQ(World().GetPool<ResourceLabel>().Get(entity).waitTimer, 0.5f);

  World().DelEntity(entity);
  // The wrapper outlives its entity here. Reset has to notice that and do nothing, neither failing
  // nor adding a component for an entity that is gone.
  wrapper.Reset();
  // Counts the whole pool, which held only this label, so a component added under any other entity
  // would be caught as well.
  EXPECT_EQ(World().GetPool<ResourceLabel>().Count(), 0);
}

// Both components hold a collection. If a pool hands out storage that an earlier component used,
// old entries could show up in the next one, so each is filled, removed and added again on the
// same entity.
TEST_F(PoolResetTest, EveryAddedIsCraftingAndCanInteractStartsEmpty) {
  const platform::ecs::Entity entity = NewEntity();
  // Keeps the entity alive while the two come and go.
  World().GetPool<Player>().Add(entity);
  // Add returns the new component, which is filled in place. The packed entities here and below
  // are made up; they only have to make the collections non-empty.
  World().GetPool<IsCrafting>().Add(entity).craftResourceGroupPackedEntities.push_back({3, 1});
  CanInteract& interact = World().GetPool<CanInteract>().Add(entity);
  interact.InteractingPackedEntity.Add({5, 1});
  interact.InteractionValue = 4;
  World().GetPool<IsCrafting>().Del(entity);
  World().GetPool<CanInteract>().Del(entity);
  // The list held one entry before the Del and must have none now, without the caller clearing it.
  EXPECT_TRUE(World().GetPool<IsCrafting>().Add(entity).craftResourceGroupPackedEntities.empty());
  // A new reference is taken from this Add; the one bound before the Del is not used again.
  const CanInteract& again = World().GetPool<CanInteract>().Add(entity);
  EXPECT_TRUE(again.InteractingPackedEntity.Empty());
  // The plain number has to go from 4 back to 0 too, so emptying the collection alone would not be
  // enough.
  EXPECT_EQ(again.InteractionValue, 0);
}

}  // namespace
}  // namespace game
