/*
 * Runs the id, upgrade, load and save systems over a real preference store and checks what a
 * building gets back from its record and what is written again. Loading restores the resource
 * counts at once but only requests the levels through CanBeUpgraded. The upgrade system comes
 * before the load in the list, so the level follows one frame later, and the save system closes
 * the frame. A test makes the workshop first, since its id keys the record, and stores the record
 * before the first frame, since loading happens once.
 */
#include <gtest/gtest.h>

#include "BuildingsFixture.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/data/generated/BXTags.h"
#include "game/services/SaveKeys.h"
#include "game/world/buildings/GenerateIDSystem.h"
#include "game/world/buildings/LoadUpgradableBuildingsSystem.h"
#include "game/world/buildings/SaveUpgradableBuildingsSystem.h"
#include "game/world/buildings/UpgradeUpgradableBuildingSystem.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/BuildingAnimation.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/GenerateID.h"
#include "game/world/components/HasID.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/UpdateLevel.h"

namespace game::world_test {
namespace {

using brevix::BXTag;

const BXTag& kWood = BXTags::Resource_Wood;
const BXTag& kRock = BXTags::Resource_Rock;

// The frame list's id, upgrade, load and save systems, in their order.
class BuildingSaveTest : public BuildingsFixture {
 protected:
  // The list order is part of what is tested. Start runs its frames before there is a workshop, so
  // the first Frames(1) of a test is the frame in which the building is loaded.
  BuildingSaveTest() {
    AddList<GenerateIDSystem, UpgradeUpgradableBuildingSystem, LoadUpgradableBuildingsSystem,
            SaveUpgradableBuildingsSystem>(ListStage::Frame);
    Start();
  }

  // A workshop of three levels (10 wood + 10 rock, then 20 wood) with an id.
  platform::ecs::Entity MakeWorkshop(bool withUpdateLevel = false) {
    platform::GameObject& object =
        MakeBuildingObject("Workshop", {{}, {{kWood, 10}, {kRock, 10}}, {{kWood, 20}}}, {3.0f, 0.0f, 4.0f});
    object_ = &object;
    // The wrappers are attached before MakeEntity, so the entity is made from an object that
    // already carries them.
    object.AddBehaviour<GenerateIDWrapper>();
    if (withUpdateLevel) object.AddBehaviour<UpdateLevelWrapper>().SetValue({1});
    return MakeEntity(object);
  }
  // Works the id out again from object_, so it is valid only after MakeWorkshop and refers to the
  // latest workshop made.
  [[nodiscard]] int WorkshopId() const { return GenerateIDSystem::GenerateID(*object_); }

  void SaveRecord(int level, std::vector<BuildingResourceCount> counts) {
    saveController_->SetUpgradableBuilding(WorkshopId(), level, counts);
  }
  [[nodiscard]] UpgradableBuildingContainer StoredRecord() {
    // Read from the store, not from the bookkeeping's copy in memory.
    auto saved = Save()->Load<UpgradableBuildingsContainer>(SaveKeys::UpgradableBuildings, {});
    for (const UpgradableBuildingContainer& record : saved.containers) {
      if (record.id == WorkshopId()) return record;
    }
    // Fails the test but doesn't end it. The caller goes on with an empty record, so tests assert
    // the size of the counts before they index them.
    ADD_FAILURE() << "no stored record";
    return {};
  }
  template <class T>
  [[nodiscard]] bool Holds(platform::ecs::Entity entity) const {
    return World().GetPool<T>().Has(entity);
  }

  platform::GameObject* object_ = nullptr;
};

// A missing record still counts as loaded. Without that, the building would wait forever for data
// that doesn't exist.
TEST_F(BuildingSaveTest, ABuildingWithoutARecordIsLoadedInTheFirstFrameAtLevelZero) {
  const auto workshop = MakeWorkshop();
  Frames(1);
  EXPECT_TRUE(Holds<IsLoaded>(workshop));
  EXPECT_FALSE(Holds<CanBeUpgraded>(workshop));
  EXPECT_EQ(Building(workshop).currentLevel, 0);
  EXPECT_TRUE(Building(workshop).currentResourceCounts.empty());
  EXPECT_FALSE(Save()->Has(SaveKeys::UpgradableBuildings)) << "nothing changed, nothing written";
}

TEST_F(BuildingSaveTest, ASavedBuildingIsRestoredOverTwoFrames) {
  const auto workshop = MakeWorkshop();
  SaveRecord(2, {{kWood, 7}});
  Frames(1);
  EXPECT_TRUE(Holds<IsLoaded>(workshop));
  ASSERT_TRUE(Holds<CanBeUpgraded>(workshop));
  // levelsCount is the number of levels to climb, here 2 from level 0.
  EXPECT_EQ(World().GetPool<CanBeUpgraded>().Get(workshop).levelsCount, 2);
  EXPECT_EQ(Building(workshop).currentResourceCounts.at(kWood), 7);
  EXPECT_EQ(Building(workshop).currentLevel, 0) << "the level is applied in the next frame";

  Frames(1);
  EXPECT_EQ(Building(workshop).currentLevel, 2);
  // Two levels are gained in one go and announced by a single event that carries the final level.
  EXPECT_EQ(levelEvents_, (std::vector<LevelEvent>{{object_, 2}}));
  EXPECT_FALSE(Building(workshop).upgradesData[0].buildingObject->ActiveSelf());
  EXPECT_TRUE(Building(workshop).upgradesData[2].buildingObject->ActiveSelf());
  EXPECT_FALSE(Holds<NeedSave>(workshop)) << "saved at the end of that frame";
  EXPECT_EQ(StoredRecord().currentLevel, 2);
  ASSERT_EQ(StoredRecord().currentResourcesCounts.size(), 1u);
  EXPECT_EQ(StoredRecord().currentResourcesCounts[0].count, 7);

  // Runs on to show that the record isn't applied a second time.
  Frames(3);
  EXPECT_EQ(Building(workshop).currentLevel, 2) << "loaded once";
}

struct SavedLevelCase {
  int saved;
  int restored;
};

// A workshop has levels 0 to 2, so a saved 7 comes back as 2 and a saved -3 as 0, while 1 is kept.
// The corrected level is also what the store holds afterwards.
TEST_F(BuildingSaveTest, ASavedLevelOutsideTheBuildingsLevelsIsBroughtWithinThem) {
  for (const SavedLevelCase test : std::vector<SavedLevelCase>{{7, 2}, {-3, 0}, {1, 1}}) {
    SCOPED_TRACE(test.saved);
    const auto workshop = MakeWorkshop();
    SaveRecord(test.saved, {});
    Frames(2);
    EXPECT_EQ(Building(workshop).currentLevel, test.restored);
    EXPECT_EQ(StoredRecord().currentLevel, test.restored);
    // Removes the old workshop and runs a frame, so that it is gone before the next pass makes
    // another with the same name and position.
    engine.Destroy(*object_);
    Frames(1);
  }
}

// What one frame should leave behind for a saved level and an animator setting. expectBuilt covers
// two things: IsBuildingEvent is present and BuildingAnimation is gone.
struct FastBuildCase {
  std::string name;
  bool deactivateAnimator;
  int savedLevel;
  bool expectTrigger;
  bool expectAnimatorOn;
  bool expectBuilt;
};

TEST_F(BuildingSaveTest, ABuiltRecordShowsTheFinishedBuildingWithoutItsConstructionAnimation) {
  // A saved level of 1 or more counts as built. deactivateAnimator then decides between firing the
  // fast build trigger and switching the animator off, so the two never occur together. Level 0
  // leaves the construction animation running.
  const std::vector<FastBuildCase> cases = {
      {"fast build", false, 1, true, true, true},
      {"animator switched off", true, 2, false, false, true},
      {"not built: no fast build", false, 0, false, true, false},
  };
  for (const FastBuildCase& test : cases) {
    SCOPED_TRACE(test.name);
    const auto workshop = MakeWorkshop();
    auto& animator = object_->AddBehaviour<FakeAnimator>();
    World().GetPool<AnimatorRef>().Add(workshop).instance = &animator;
    World().GetPool<BuildingAnimation>().Add(workshop).deactivateAnimator = test.deactivateAnimator;
    SaveRecord(test.savedLevel, {});
    // One frame is enough although the level arrives only in the next, because the decision rests
    // on the record and not on currentLevel.
    Frames(1);
    EXPECT_EQ(animator.triggers[AnimatorHashStrings::FastBuild_t], test.expectTrigger);
    EXPECT_EQ(animator.IsAnimatorEnabled(), test.expectAnimatorOn);
    EXPECT_EQ(Holds<IsBuildingEvent>(workshop), test.expectBuilt);
    EXPECT_EQ(Holds<BuildingAnimation>(workshop), !test.expectBuilt);
    engine.Destroy(*object_);
    Frames(1);
  }
}

TEST_F(BuildingSaveTest, AnAnimatorThatIsNotRunningDelaysOnlyTheFastBuild) {
  const auto workshop = MakeWorkshop();
  // The animator sits on a child object, so it can be switched off while the building itself stays
  // active.
  platform::GameObject& animatorObject = engine.CreateGameObject("Model", *object_);
  auto& animator = animatorObject.AddBehaviour<FakeAnimator>();
  World().GetPool<AnimatorRef>().Add(workshop).instance = &animator;
  World().GetPool<BuildingAnimation>().Add(workshop);
  animatorObject.SetActive(false);
  SaveRecord(2, {{kRock, 4}});

  Frames(1);
  EXPECT_TRUE(Holds<IsLoaded>(workshop)) << "the counts and the load do not wait for the animator";
  EXPECT_EQ(Building(workshop).currentResourceCounts.at(kRock), 4);
  // The fast build is still waiting during these frames, and the wait must not request the saved
  // levels again.
  Frames(4);
  EXPECT_EQ(Building(workshop).currentLevel, 2) << "the saved level, not higher";
  EXPECT_FALSE(Holds<IsBuildingEvent>(workshop));
  EXPECT_FALSE(animator.triggers[AnimatorHashStrings::FastBuild_t]);

  animatorObject.SetActive(true);
  // A single frame after the animator becomes active completes the fast build, with the level left
  // as it was.
  Frames(1);
  EXPECT_TRUE(animator.triggers[AnimatorHashStrings::FastBuild_t]);
  EXPECT_TRUE(Holds<IsBuildingEvent>(workshop));
  EXPECT_FALSE(Holds<BuildingAnimation>(workshop));
  EXPECT_EQ(Building(workshop).currentLevel, 2);
}

TEST_F(BuildingSaveTest, AChangeBeforeTheLoadIsSavedAfterItWithTheLoadedCounts) {
  const auto workshop = MakeWorkshop();
  SaveRecord(0, {{kWood, 5}});
  // Asks for a save before anything is loaded. If it ran on the building's empty counts it would
  // wipe the 5 wood in the record; the load comes earlier in the same frame, so the 5 is stored
  // again.
  World().GetPool<NeedSave>().Add(workshop);
  Frames(1);
  EXPECT_FALSE(Holds<NeedSave>(workshop));
  ASSERT_EQ(StoredRecord().currentResourcesCounts.size(), 1u);
  EXPECT_EQ(StoredRecord().currentResourcesCounts[0].count, 5);
}

TEST_F(BuildingSaveTest, TheLevelReachedIsStoredOnlyOnceItsBuildingIsBuilt) {
  const auto workshop = MakeWorkshop(/*withUpdateLevel=*/true);
  Frames(1);
  // 3 wood is only part of the price of level 1, so the record gets the count while the player's
  // level key stays absent.
  Building(workshop).currentResourceCounts[kWood] = 3;
  World().GetPool<NeedSave>().Add(workshop);
  Frames(1);
  EXPECT_EQ(StoredRecord().currentResourcesCounts.size(), 1u);
  EXPECT_FALSE(Save()->Has(SaveKeys::Level)) << "paid into, not built";

  // Requests the level directly, without paying the rest of the price, because this test is about
  // what is stored once the level is reached.
  World().GetPool<CanBeUpgraded>().Add(workshop).levelsCount = 1;
  Frames(1);
  EXPECT_EQ(StoredRecord().currentLevel, 1);
  // Checks the store as well as the controller's own value, so the two can't drift apart
  // unnoticed. The default of -1 shows up a key that was never written.
  EXPECT_EQ(Save()->Load<int>(SaveKeys::Level, -1), 1);
  EXPECT_EQ(saveController_->GetLevel(), 1);
}

}  // namespace
}  // namespace game::world_test
