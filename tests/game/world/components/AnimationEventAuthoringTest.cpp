/*
 * Checks how animation events, sent to an authoring behaviour by name, turn into ECS components.
 * The fixture builds a character that carries the authoring and a separate tree, each with its own
 * entity; a test sends a name and then looks in the event pools to see which entity was marked.
 * The behaviour has to be added before the object's entity is made, and the event sent after that,
 * because an authoring without an entity raises nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "game/world/components/CraftHitAnimAuthoring.h"
#include "game/world/components/DestroyWheelAnimAuthoring.h"
#include "game/world/components/IsBuildingAnimAuthoring.h"
#include "game/world/components/RiseEndAnimAuthoring.h"

namespace game {
namespace {

class AnimationEventAuthoringTest : public world_test::WorldFixture {
 public:
  void SetUp() override { Prepare(); }

  // A fresh character with the authoring and a fresh tree to send to.
  void Prepare() {
    // Runs once from SetUp and again for every table case, repointing the members at a new pair,
    // so a renamed or redirected authoring can't leak into the next case.
    platform::GameObject& character = MakeObject("Character");
    authoring_ = &character.AddBehaviour<CraftHitAnimAuthoring>();
    own_ = MakeEntity(character);
    platform::GameObject& tree = MakeObject("Tree");
    target_ = &tree;
    other_ = MakeEntity(tree);
  }

  [[nodiscard]] bool HasHit(platform::ecs::Entity entity) { return World().GetPool<CraftHitEvent>().Has(entity); }

  CraftHitAnimAuthoring* authoring_ = nullptr;
  platform::GameObject* target_ = nullptr;
  platform::ecs::Entity own_ = -1;
  platform::ecs::Entity other_ = -1;
};

TEST_F(AnimationEventAuthoringTest, EachAuthoringHearsItsOwnEventName) {
  EXPECT_EQ(CraftHitAnimAuthoring().eventName, "CraftHitEvent");
  EXPECT_EQ(DestroyWheelAnimAuthoring().eventName, "DestroyWheelEvent");
  EXPECT_EQ(IsBuildingAnimAuthoring().eventName, "IsBuildingEvent");
  EXPECT_EQ(RiseEndAnimAuthoring().eventName, "RiseEndEvent");
}

TEST_F(AnimationEventAuthoringTest, EventsBecomeOneFrameComponents) {
  // One row: what is done to a new pair, and which of the two entities must then hold the hit.
  struct Case {
    std::string name;
    std::function<void(AnimationEventAuthoringTest&)> act;
    bool ownHit;
    bool otherHit;
  };
  const std::vector<Case> cases{
      {"its name adds the event to the own entity", [](auto& t) { t.authoring_->SendEvent("CraftHitEvent"); }, true,
       false},
      {"another name is ignored", [](auto& t) { t.authoring_->SendEvent("RiseEndEvent"); }, false, false},
      {"a renamed authoring ignores the type's own name",
       [](auto& t) {
         t.authoring_->eventName = "Swing";
         t.authoring_->SendEvent("CraftHitEvent");
       },
       false, false},
      {"a renamed authoring hears its new name",
       [](auto& t) {
         t.authoring_->eventName = "Swing";
         t.authoring_->SendEvent("Swing");
       },
       true, false},
      {"a target object gets the event instead",
       [](auto& t) {
         t.authoring_->_sendEventToObject = t.target_;
         t.authoring_->SendEvent("CraftHitEvent");
       },
       false, true},
      {"a target without a live entity gets nothing",
       [](auto& t) {
         t.authoring_->_sendEventToObject = t.target_;
         // Only the entity goes; the target object is still set, and the event must not fall back
         // to the sender.
         t.World().DelEntity(t.other_);
         t.authoring_->SendEvent("CraftHitEvent");
       },
       false, false},
      {"a dead own entity gets nothing",
       [](auto& t) {
         t.World().DelEntity(t.own_);
         t.authoring_->SendEvent("CraftHitEvent");
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    c.act(*this);
    // The alive check comes first so that the pool is not asked about a deleted entity; a dead one
    // counts as not hit.
    EXPECT_EQ(World().IsEntityAlive(own_) && HasHit(own_), c.ownHit);
    EXPECT_EQ(World().IsEntityAlive(other_) && HasHit(other_), c.otherHit);
  }
}

TEST_F(AnimationEventAuthoringTest, ASecondEventWhileTheFirstIsPendingIsDropped) {
  authoring_->SendEvent("CraftHitEvent");
  authoring_->SendEvent("CraftHitEvent");
  EXPECT_EQ(World().GetPool<CraftHitEvent>().Count(), 1);
  // Stands in for the consumer of the event. Once the pending one is gone, the same name raises it
  // again.
  World().GetPool<CraftHitEvent>().Del(own_);
  authoring_->SendEvent("CraftHitEvent");
  EXPECT_TRUE(HasHit(own_));
}

TEST_F(AnimationEventAuthoringTest, BeforeSetupNothingHappens) {
  // No entity is made for this object, so even the matching name has nothing to mark.
  platform::GameObject& loose = engine.CreateGameObject("Loose");
  auto& authoring = loose.AddBehaviour<RiseEndAnimAuthoring>();
  authoring.SendEvent("RiseEndEvent");
  EXPECT_EQ(World().GetPool<RiseEndEvent>().Count(), 0);
}

TEST_F(AnimationEventAuthoringTest, TheBuildingEventStaysOnceRaised) {
  platform::GameObject& building = MakeObject("Building");
  auto& authoring = building.AddBehaviour<IsBuildingAnimAuthoring>();
  const platform::ecs::Entity entity = MakeEntity(building);
  authoring.SendEvent("IsBuildingEvent");
  // Nothing removes the event between the two sends, so the repeat must leave a single component.
  authoring.SendEvent("IsBuildingEvent");
  EXPECT_TRUE(World().GetPool<IsBuildingEvent>().Has(entity));
  EXPECT_EQ(World().GetPool<IsBuildingEvent>().Count(), 1);
}

}  // namespace
}  // namespace game
