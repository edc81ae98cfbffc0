/*
 * Steps the station wheel animation system through whole frames and checks which animator triggers
 * and stage values it writes as the wheel's level changes. Each test builds one wheel entity with
 * fake animators, runs the frame list, then reads the fakes and the wheel's animation component.
 * Going from one built model to the next is an exchange in two parts: the system fires the destroy
 * trigger and waits, and the event that the test sends back lets it start the next model.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EnergyFixture.h"
#include "Fakes.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/components/DestroyWheelAnimAuthoring.h"
#include "game/world/components/DestroyWheelEvent.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/StationWheelAnimation.h"
#include "game/world/energy/StationWheelAnimationSystem.h"

namespace game::world_test {
namespace {

constexpr int kStage = AnimatorHashStrings::BuildingStage_f;
constexpr int kFast = AnimatorHashStrings::FastBuild_t;
constexpr int kDestroy = AnimatorHashStrings::Destroy_t;

// A wheel with one model per built level; the destroy event comes back through
// the wheel's own animation-event authoring, as its destroy clip sends it.
class StationWheelAnimationTest : public EnergyFixture {
 protected:
  StationWheelAnimationTest() { AddList<StationWheelAnimationSystem>(ListStage::Frame); }

  // The model for level n is animators[n - 1], so a wheel at level 2 plays on model 1. Passing
  // fewer models than the level gives a level without a model. Passing loaded as false leaves out
  // IsLoaded, without which the system does not start on the wheel.
  void MakeAnimatedWheel(int level, int models = 2, bool loaded = true) {
    platform::GameObject& object = MakeObject("Wheel");
    destroyed_ = &object.AddBehaviour<DestroyWheelAnimAuthoring>();
    wheel_ = MakeEntity(object);
    World().GetPool<StationWheel>().Add(wheel_).wheelUpgrades.resize(3);
    World().GetPool<UpgradableBuilding>().Add(wheel_).currentLevel = level;
    StationWheelAnimation& animation = World().GetPool<StationWheelAnimation>().Add(wheel_);
    for (int k = 0; k < models; ++k) {
      // The raw pointers are kept in the same order as the component's animators, so one index
      // names the same model in both.
      models_.push_back(&engine.CreateGameObject("Model").AddBehaviour<FakeAnimator>());
      animation.animators.emplace_back(models_.back());
    }
    if (loaded) World().GetPool<IsLoaded>().Add(wheel_);
  }

  void SetLevel(int level) { Building(wheel_).currentLevel = level; }
  void DestroyClipEnds() { destroyed_->SendEvent("DestroyWheelEvent"); }
  [[nodiscard]] const StationWheelAnimation& Animation() const {
    return World().GetPool<StationWheelAnimation>().Get(wheel_);
  }
  // The index is not checked, so model must be below the count given to MakeAnimatedWheel.
  [[nodiscard]] bool Fired(int model, int trigger) const { return models_[model]->triggers[trigger]; }
  [[nodiscard]] float Stage(int model) const { return models_[model]->GetFloat(kStage); }

  platform::ecs::Entity wheel_ = -1;
  DestroyWheelAnimAuthoring* destroyed_ = nullptr;
  std::vector<FakeAnimator*> models_;
};

TEST_F(StationWheelAnimationTest, ARestoredWheelShowsItsModelBuiltAtOnce) {
  MakeAnimatedWheel(2);
  Frames(1);
  EXPECT_TRUE(Fired(1, kFast));
  EXPECT_FALSE(Fired(0, kFast));
  EXPECT_FALSE(Fired(0, kDestroy)) << "no destroy animation on a restore";
  // A restore goes through the fast trigger alone and leaves the stage value, which starts a
  // normal build, at 0.
  EXPECT_FLOAT_EQ(Stage(1), 0.0f);
  EXPECT_TRUE(Animation().IsInit);
  EXPECT_EQ(Animation().prevLevel, 2);
}

TEST_F(StationWheelAnimationTest, AnUnbuiltWheelStartsIdleAndBuildsModelOneAtOnce) {
  MakeAnimatedWheel(0);
  Frames(1);
  EXPECT_FALSE(Fired(0, kFast));
  SetLevel(1);
  Frames(1);
  EXPECT_FLOAT_EQ(Stage(0), 1.0f);
  EXPECT_FALSE(Animation().WaitEvent);
  EXPECT_EQ(Animation().prevLevel, 1);
}

TEST_F(StationWheelAnimationTest, ALaterLevelDestroysTheOldModelThenBuildsTheNewOneOnTheEvent) {
  MakeAnimatedWheel(1);
  Frames(1);
  // Drops what the restore frame fired, so a trigger seen below must come from the level change.
  models_[0]->triggers.clear();
  SetLevel(2);
  Frames(1);
  EXPECT_TRUE(Fired(0, kDestroy));
  EXPECT_TRUE(Animation().WaitEvent);
  // prevLevel stays at the old level for as long as the wait lasts and moves to 2 with the event.
  EXPECT_EQ(Animation().prevLevel, 1);
  Frames(5);
  EXPECT_FLOAT_EQ(Stage(1), 0.0f) << "the new model waits for the old one's destroy animation";

  DestroyClipEnds();
  Frames(1);
  EXPECT_FLOAT_EQ(Stage(1), 1.0f);
  EXPECT_FALSE(Animation().WaitEvent);
  EXPECT_EQ(Animation().prevLevel, 2);
  EXPECT_FALSE(World().GetPool<DestroyWheelEvent>().Has(wheel_)) << "the event is consumed";
}

TEST_F(StationWheelAnimationTest, AStrayDestroyEventIsDroppedAndAnswersNoLaterWait) {
  MakeAnimatedWheel(1, 3);
  Frames(1);
  // The level has not changed, so no wait is open. The event must still be removed, or it would
  // end the wait that SetLevel opens below.
  DestroyClipEnds();
  Frames(1);
  EXPECT_FALSE(World().GetPool<DestroyWheelEvent>().Has(wheel_));

  SetLevel(2);
  // The first frame opens the wait and the second would close it if the stray event were still
  // there.
  Frames(2);
  EXPECT_TRUE(Animation().WaitEvent) << "the stray event did not end the wait";
  EXPECT_FLOAT_EQ(Stage(1), 0.0f);
}

TEST_F(StationWheelAnimationTest, AWheelNotYetLoadedIsLeftAlone) {
  MakeAnimatedWheel(2, 2, false);
  Frames(2);
  EXPECT_FALSE(Animation().IsInit);
  EXPECT_FALSE(Fired(1, kFast));
  World().GetPool<IsLoaded>().Add(wheel_);
  Frames(1);
  EXPECT_TRUE(Fired(1, kFast)) << "its first run comes once it is loaded";
}

TEST_F(StationWheelAnimationTest, ALevelWithoutAModelMovesOnWithoutOne) {
  // With one animator, level 2 asks for index 1, which is past the end of the list.
  MakeAnimatedWheel(1, 1);
  Frames(1);
  SetLevel(2);
  Frames(1);
  EXPECT_TRUE(Fired(0, kDestroy));
  DestroyClipEnds();
  Frames(1);
  EXPECT_FALSE(Animation().WaitEvent) << "model 2 is missing: the wheel goes idle at its level";
  EXPECT_EQ(Animation().prevLevel, 2);
}

}  // namespace
}  // namespace game::world_test
