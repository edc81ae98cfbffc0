/*
 * Drives the zone's frame-stage systems with scripted trigger events and checks what a player sees
 * and what is broadcast. Step puts enter, stay or exit events on the zone in one physics step, the
 * timer turns waiting entities into admitted ones, and Frames then lets the graphic or send-event
 * system react to that state. The first fixture watches the scale of a marker object, the second
 * counts broadcasts through a listener. Both share one zone and one player, made in SetUp after
 * the system under test is added.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InteractionZoneTestSupport.h"
#include "framework/core/events/BXEventsService.h"
#include "framework/core/injection/BXEngineModule.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/components/InteractionZoneSendEvent.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/interaction/InteractionZoneGraphicSystem.h"
#include "game/world/interaction/InteractionZoneSendEventSystem.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game::world_test {
namespace {

using platform::ecs::Entity;

class InteractionZoneGraphicTest : public ZoneFixture {
 protected:
  void SetUp() override {
    brevix::BindEngineModule(Container(), tweens_);
    AddList<InteractionZoneGraphicSystem>(ListStage::Frame);
    marker_ = &engine.CreateGameObject("Marker");
    // The delay of 0.5 s is 32 frames at 64 frames per second, twice the marker's 0.25 s animation
    // (16 frames). The marker therefore finishes growing while the player is still pending, which
    // lets the tests tell waiting from occupied.
    zone_ = MakeZone(0.5f, false, {kPlayerTag});
    InteractionZoneGraphic& graphic = World().GetPool<InteractionZoneGraphic>().Add(zone_);
    graphic.interactionZoneObject = marker_;
    graphic.targetScale = 1.5f;
    graphic.animTime = 0.25f;
    player_ = MakePlayer();
  }

  [[nodiscard]] float Scale() const { return marker_->GetTransform().LocalScale().x; }

  platform::Tweens tweens_{engine};
  platform::GameObject* marker_ = nullptr;
  Entity zone_ = -1;
  Entity player_ = -1;
};

TEST_F(InteractionZoneGraphicTest, TheMarkerGrowsWhileSomebodyWaitsHoldsWhileOccupiedAndShrinksWhenEmpty) {
  Frames(4);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "nobody waits: nothing moves";

  Step(zone_, {.enter = {Pack(player_)}});
  // Eight frames are 0.125 s, halfway through the grow, so the scale must lie strictly between 1
  // and 1.5. After 16 more, 24 frames or 0.375 s have passed: the grow is over but the 0.5 s delay
  // is not. Another 12 make 36 frames, past the 32 of the delay.
  Frames(8);
  EXPECT_GT(Scale(), 1.0f);
  EXPECT_LT(Scale(), 1.5f);
  Frames(16);
  EXPECT_FLOAT_EQ(Scale(), 1.5f) << "grown to the target within its time";
  EXPECT_EQ(StateOf(zone_, player_), State::Pending);
  Frames(12);
  ASSERT_EQ(StateOf(zone_, player_), State::Admitted);
  Frames(20);
  EXPECT_FLOAT_EQ(Scale(), 1.5f) << "held while the zone is occupied";

  Step(zone_, {.exit = {Pack(player_)}});
  Frames(24);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "back to 1 once the zone is empty";
}

TEST_F(InteractionZoneGraphicTest, ARunningTweenIsNeverInterrupted) {
  Step(zone_, {.enter = {Pack(player_)}});
  // Three frames are well inside the 16-frame grow, so the exit arrives while the tween runs. The
  // later 40 frames leave room for the rest of the grow and a full 16-frame shrink.
  Frames(3);
  Step(zone_, {.exit = {Pack(player_)}});
  const float left = Scale();
  Frames(3);
  EXPECT_GT(Scale(), left) << "the grow runs on after the entity left";
  Frames(40);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "then it shrinks back";
}

class InteractionZoneSendEventTest : public ZoneFixture {
 protected:
  void SetUp() override {
    auto events = std::make_shared<brevix::BXEventsService>();
    events_ = events.get();
    Container().Bind<brevix::IBXEventsService>(events);
    events_->AddListener<>(kShowPopup, [this](const brevix::BXEvent&) { ++broadcasts_; });
    AddList<InteractionZoneSendEventSystem>(ListStage::Frame);

    marker_ = &engine.CreateGameObject("Marker");
    eventGraphic_ = &engine.CreateGameObject("Event Graphic");
    zone_ = MakeZone(0.0f, false, {kPlayerTag});
    World().GetPool<InteractionZoneGraphic>().Add(zone_).interactionZoneObject = marker_;
    InteractionZoneSendEvent& sendEvent = World().GetPool<InteractionZoneSendEvent>().Add(zone_);
    sendEvent.bxEvent = kShowPopup;
    sendEvent.eventInteractionZoneGraphic = eventGraphic_;
    World().GetPool<UpgradableBuilding>().Add(zone_).currentLevel = 0;
    player_ = MakePlayer();
  }

  // Admission takes two physics steps even with a delay of zero: the enter step starts the wait
  // and the stay step completes it. The closing frame is needed because the send-event system is
  // in the frame list and would not have seen the admission yet.
  void Admit(Entity entity) {
    Step(zone_, {.enter = {Pack(entity)}});
    Step(zone_, {.stay = {Pack(entity)}});
    Frames(1);
  }
  void SetLevel(int level) { World().GetPool<UpgradableBuilding>().Get(zone_).currentLevel = level; }

  inline static const brevix::BXEvent kShowPopup{"5c0e1a2b-0000-4000-8000-0000000000c1",
                                                 "UI/ShowResourceConversionPopup"};
  brevix::BXEventsService* events_ = nullptr;
  platform::GameObject* marker_ = nullptr;
  platform::GameObject* eventGraphic_ = nullptr;
  Entity zone_ = -1;
  Entity player_ = -1;
  int broadcasts_ = 0;
};

TEST_F(InteractionZoneSendEventTest, AnUnbuiltBuildingKeepsQuietAndItsEventGraphicHidden) {
  Admit(player_);
  Frames(10);
  EXPECT_EQ(broadcasts_, 0);
  EXPECT_FALSE(eventGraphic_->ActiveSelf());
  EXPECT_TRUE(marker_->ActiveSelf());
}

TEST_F(InteractionZoneSendEventTest, ABuiltBuildingBroadcastsOncePerVisit) {
  SetLevel(1);
  // A frame with nobody in the zone separates the two effects of the level: the graphics swap at
  // once, while the broadcast still waits for a visitor.
  Frames(1);
  EXPECT_TRUE(eventGraphic_->ActiveSelf());
  EXPECT_FALSE(marker_->ActiveSelf());
  EXPECT_EQ(broadcasts_, 0);

  Admit(player_);
  EXPECT_EQ(broadcasts_, 1);
  for (int i = 0; i < 10; ++i) Step(zone_, {.stay = {Pack(player_)}});
  EXPECT_EQ(broadcasts_, 1) << "standing still does not repeat it";

  Step(zone_, {.exit = {Pack(player_)}});
  // The frame between exit and re-entry lets the frame list see the empty zone. Without it the two
  // visits would look like one to the send-event system.
  Frames(1);
  Admit(player_);
  EXPECT_EQ(broadcasts_, 2) << "the next visit broadcasts again";
}

TEST_F(InteractionZoneSendEventTest, EachLiveMemberCountsOnceAndDeadOnesNotAtAll) {
  SetLevel(2);
  const Entity second = MakePlayer();
  Step(zone_, {.enter = {Pack(player_), Pack(second)}});
  Step(zone_, {.stay = {Pack(player_), Pack(second)}});
  Frames(1);
  EXPECT_EQ(broadcasts_, 2);

  // A zone whose only member died sends nothing and stays ready to send.
  Step(zone_, {.exit = {Pack(player_), Pack(second)}});
  Frames(1);
  const Entity doomed = MakePlayer();
  Step(zone_, {.enter = {Pack(doomed)}});
  // The entity dies after entering but before admission, so the empty step that follows admits a
  // member that is already dead. The count stays at the 2 from the live pair, and eventSent stays
  // false, so a later live visitor can still trigger the broadcast.
  World().DelEntity(doomed);
  Step(zone_);
  ASSERT_NE(Interact(zone_), nullptr) << "the timer admits without testing the entity's life";
  Frames(1);
  EXPECT_EQ(broadcasts_, 2);
  EXPECT_FALSE(World().GetPool<InteractionZoneSendEvent>().Get(zone_).eventSent);
}

}  // namespace
}  // namespace game::world_test
