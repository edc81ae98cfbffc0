#include <gtest/gtest.h>

#include "InteractionZoneTestSupport.h"
#include "framework/entities/BXTriggerEventsProvider.h"
#include "framework/entities/TagRefWrapper.h"
#include "game/world/components/InteractionZone.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace game::world_test {
namespace {

using platform::ecs::Entity;

// Zones fed by the real trigger layer instead of a script.
class InteractionZonePhysicsTest : public ZoneFixture {
 protected:
  void SetUp() override {
    platform::GameObject& zone = MakeObject("Tree zone");
    auto& trigger = zone.AddBehaviour<platform::SphereCollider>();
    trigger.SetRadius(1.0f);
    trigger.SetIsTrigger(true);
    zone.AddBehaviour<brevix::BXTriggerEventsProvider>();
    InteractionZone settings;
    settings.canInteractTags = {kPlayerTag};
    settings.delayToCanInteract = 0.25f;
    zone.AddBehaviour<InteractionZoneWrapper>().SetValue(settings);
    zoneObject_ = &zone;
    zone_ = MakeEntity(zone);

    platform::GameObject& player = MakeObject("Player");
    player.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    player.AddBehaviour<platform::SphereCollider>().SetRadius(0.5f);
    player.AddBehaviour<platform::RigidBody>().SetIsKinematic(true);
    brevix::TagRef tags;
    tags.tags = {kPlayerTag};
    player.AddBehaviour<brevix::TagRefWrapper>().SetValue(tags);
    playerObject_ = &player;
    player_ = MakeEntity(player);
  }

  // Steps frames until the player's state in the zone is `state`; the frames stepped, or -1.
  int FramesUntil(State state, int limit = 64) {
    for (int frame = 0; frame <= limit; ++frame) {
      if (StateOf(zone_, player_) == state) return frame;
      Frames(1);
    }
    return -1;
  }

  platform::PhysicsWorld physics_{engine};
  platform::GameObject* zoneObject_ = nullptr;
  platform::GameObject* playerObject_ = nullptr;
  Entity zone_ = -1;
  Entity player_ = -1;
};

TEST_F(InteractionZonePhysicsTest, WalkingInAdmitsAfterTheDelayAndWalkingOutLeaves) {
  Frames(5);
  EXPECT_EQ(StateOf(zone_, player_), State::Outside);
  playerObject_->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
  EXPECT_GE(FramesUntil(State::Pending), 0);
  // 0.25 s of steps at 0.02 s, at 64 frames a second.
  const int frames = FramesUntil(State::Admitted);
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 19);
  playerObject_->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  EXPECT_GE(FramesUntil(State::Outside, 4), 0);
  EXPECT_EQ(Interact(zone_), nullptr);
}

// A pooled zone goes back to its pool (its object deactivated) while the
// player waits in it: the pending admission must not land on the idle
// object, and the object taken out again starts empty.
TEST_F(InteractionZonePhysicsTest, AZoneReleasedWhileSomebodyWaitsAdmitsNobody) {
  playerObject_->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
  ASSERT_GE(FramesUntil(State::Pending), 0);
  Frames(4);
  zoneObject_->SetActive(false);
  Frames(40);
  EXPECT_EQ(Interact(zone_), nullptr);
  EXPECT_EQ(TimerCount(), 0);

  // Taken out again with the player still standing there: a full delay again.
  zoneObject_->SetActive(true);
  Frames(2);
  EXPECT_NE(StateOf(zone_, player_), State::Admitted);
  const int frames = FramesUntil(State::Admitted);
  EXPECT_GE(frames, 12);
}

}  // namespace
}  // namespace game::world_test
