/*
 * Runs the lift and portal systems against a small world with scripted admissions and a fake
 * navigation agent. A test builds a lift or portal, puts entities into the zone's CanInteract and
 * advances frames; the systems look up the building behind the zone, test whether it is built, and
 * then start a ride or send an event. Rides are driven by tweens, so results are read after
 * counted frames. The shared fixture binds the engine, events and saved progress, and must do so
 * before the systems are added by the derived fixtures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "framework/core/events/BXEventsService.h"
#include "framework/core/injection/BXEngineModule.h"
#include "game/data/generated/BXEvents.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/GameTaskService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveControllerService.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/Elevator.h"
#include "game/world/components/ElevatorMoving.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NavMeshAgentRef.h"
#include "game/world/components/Portal.h"
#include "game/world/components/UpdateLevel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/lift/ElevatorSystem.h"
#include "game/world/lift/InitElevatorSystem.h"
#include "game/world/lift/PortalSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::world_test {
namespace {

using platform::ecs::Entity;

// Floors: the ground at 0 and the plateau at 6; the platform stands 0.5
// above the rider's feet, so its lower marker is authored at 0.5.
constexpr float kOffset = 0.5f;
constexpr float kLower = 0.5f;
// Unlike the lower marker, the upper one is authored at floor height, not deck height. At the top
// the feet are at 6 and the platform at 6 + 0.5 = 6.5; at the bottom the platform is at 0.5 and
// the feet at 0.5 - 0.5 = 0.
constexpr float kUpper = 6.0f;
// A ride lasts 1 s: 64 frames, and the end runs in the tween stage of the last one.
constexpr int kRideFrames = 64;

class LiftFixture : public WorldFixture, public game::testing::StoreFixture {
 protected:
  // Bindings come before Inject, and the save controller is resolved last. The raw pointer events_
  // stays valid because the container shares ownership of the service.
  LiftFixture() {
    brevix::BindEngineModule(Container(), tweens_);
    auto events = std::make_shared<brevix::BXEventsService>();
    events_ = events.get();
    Container().Bind<brevix::IBXEventsService>(events);
    game::testing::BindPlayerProgress(Container(), Save());
    Container().Inject();
    saves_ = Container().Resolve<SaveControllerService>();
  }

  // The lift's building (with its platform and floor markers) and its ride zone.
  void MakeLift(int level, bool built, int updateLevel = 1) {
    // The building and the ride zone are separate entities. They are tied together by the
    // building's game object, which the zone names in elevatorObject, so a ride found on the zone
    // ends in changes to the Elevator on lift_. The level and the IsBuildingEvent mark are set
    // independently, because a lift needs both before it moves.
    platform::GameObject& object = MakeObject("Lift");
    lift_ = MakeEntity(object);
    UpgradableBuilding& building = World().GetPool<UpgradableBuilding>().Add(lift_);
    building.upgradesData.resize(2);
    building.currentLevel = level;
    if (built) World().GetPool<IsBuildingEvent>().Add(lift_);
    World().GetPool<UpdateLevel>().Add(lift_).level = updateLevel;
    platform_ = &engine.CreateGameObject("Platform");
    platform_->GetTransform().SetPosition({10.0f, kLower, 7.0f});
    platform::GameObject& lower = engine.CreateGameObject("Lower");
    lower.GetTransform().SetPosition({10.0f, kLower, 7.0f});
    platform::GameObject& upper = engine.CreateGameObject("Upper");
    upper.GetTransform().SetPosition({10.0f, kUpper, 7.0f});
    Elevator& elevator = World().GetPool<Elevator>().Add(lift_);
    elevator.elevatorGraphic = platform_;
    elevator.startPos = &lower;
    elevator.endPos = &upper;
    elevator.elevatorPlatformOffset = kOffset;
    zone_ = NewEntity();
    World().GetPool<ElevatorMoving>().Add(zone_).elevatorObject = &object;
  }

  struct Rider {
    Entity entity = -1;
    platform::GameObject* object = nullptr;
    FakeNavAgent* agent = nullptr;
  };
  // The agent and its wrapper are added before MakeEntity, so the object is complete when its
  // entity is made. Without an agent, the agent pointer stays null and must not be used by the
  // test.
  Rider MakeRider(const std::string& name, bool withAgent = true) {
    Rider rider;
    rider.object = &MakeObject(name);
    if (withAgent) {
      rider.agent = &rider.object->AddBehaviour<FakeNavAgent>();
      rider.object->AddBehaviour<NavMeshAgentRefWrapper>().SetValue({rider.agent});
    }
    rider.entity = MakeEntity(*rider.object);
    return rider;
  }

  // Appends to the zone's existing list when there is one, so several calls before a frame keep
  // their order. The test with three riders depends on that order to decide who is first.
  void Admit(const Rider& rider) {
    World().GetPool<CanInteract>().GetOrAdd(zone_).InteractingPackedEntity.Add(Pack(rider.entity));
  }
  // A finished ride removes the whole CanInteract component, so its absence shows that the
  // admission was used up.
  [[nodiscard]] bool ZoneAdmits() const { return World().GetPool<CanInteract>().Has(zone_); }
  [[nodiscard]] Elevator& Lift() const { return World().GetPool<Elevator>().Get(lift_); }
  [[nodiscard]] float PlatformY() const { return platform_->GetTransform().Position().y; }
  [[nodiscard]] static float Feet(const Rider& rider) { return rider.object->GetTransform().Position().y; }

  platform::Tweens tweens_{engine};
  brevix::BXEventsService* events_ = nullptr;
  SaveControllerService* saves_ = nullptr;
  Entity lift_ = -1;
  Entity zone_ = -1;
  platform::GameObject* platform_ = nullptr;
};

class ElevatorSystemTest : public LiftFixture {
 protected:
  ElevatorSystemTest() { AddList<ElevatorSystem>(ListStage::Frame); }
};

// One way for a lift to be unfinished: each case meets one of the two conditions for moving and
// fails the other.
struct UnbuiltCase {
  std::string name;
  int level = 0;
  bool built = false;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const UnbuiltCase& c, std::ostream* out) { *out << c.name; }

class UnbuiltLiftTest : public ElevatorSystemTest, public ::testing::WithParamInterface<UnbuiltCase> {};

TEST_P(UnbuiltLiftTest, DoesNotMove) {
  MakeLift(GetParam().level, GetParam().built);
  const Rider player = MakeRider("Player");
  Admit(player);
  // Four frames more than a full ride, so a ride started by mistake would have carried the
  // platform to the top by now instead of being caught halfway.
  Frames(kRideFrames + 4);
  EXPECT_FLOAT_EQ(PlatformY(), kLower);
  EXPECT_FLOAT_EQ(Feet(player), 0.0f);
  EXPECT_TRUE(player.agent->IsAgentEnabled());
  EXPECT_FALSE(platform::ecs::IsAlive(&World(), Lift().movedCharacterPackedEntity));
}

// LevelZero carries the build mark but has level 0; BuiltButNotSignalled has level 1 without the
// mark. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, UnbuiltLiftTest,
                         ::testing::Values(UnbuiltCase{"LevelZero", 0, true},
                                           UnbuiltCase{"BuiltButNotSignalled", 1, false}),
                         [](const ::testing::TestParamInfo<UnbuiltCase>& info) { return info.param.name; });

TEST_F(ElevatorSystemTest, ARideCarriesTheRiderUpWithItsAgentOffAndClearsTheAdmission) {
  MakeLift(1, true);
  const Rider player = MakeRider("Player");
  Admit(player);
  Frames(1);
  EXPECT_FALSE(player.agent->IsAgentEnabled()) << "the agent lets go of the rider for the ride";
  EXPECT_EQ(Lift().movedCharacterPackedEntity, Pack(player.entity));
  // The frames add up to 1 + 32 + 32 = 65, one more than the ride's 64. This check falls near the
  // middle, where the feet must be strictly between 0 and 6 and the admission still stands.
  Frames(kRideFrames / 2);
  EXPECT_GT(Feet(player), 0.0f);
  EXPECT_LT(Feet(player), kUpper);
  EXPECT_TRUE(ZoneAdmits()) << "no second ride starts while one runs";

  Frames(kRideFrames / 2);
  EXPECT_FLOAT_EQ(Feet(player), kUpper);
  EXPECT_FLOAT_EQ(PlatformY(), kUpper + kOffset);
  // The fake agent records each switch with the position at that moment. The last call must be
  // "on" at height 6: switching on before the rider arrives would put the agent on the wrong
  // floor.
  ASSERT_FALSE(player.agent->calls.empty());
  EXPECT_EQ(player.agent->calls.back().what, "on") << "on again at the top, which sets it on that floor";
  EXPECT_FLOAT_EQ(player.agent->calls.back().position.y, kUpper);
  EXPECT_TRUE(Lift().isUp);
  EXPECT_FALSE(ZoneAdmits());
  // An empty packed entity marks the lift as free for the next rider.
  EXPECT_EQ(Lift().movedCharacterPackedEntity, platform::ecs::PackedEntity{});
}

TEST_F(ElevatorSystemTest, TheNextRideWaitsForAdmissionAgainAndGoesBackDown) {
  MakeLift(1, true);
  const Rider player = MakeRider("Player");
  Admit(player);
  Frames(kRideFrames + 1);
  ASSERT_TRUE(Lift().isUp);
  // The first ride removed the admission, so 20 frames without a new one must not start a second
  // ride, although the rider still stands there.
  Frames(20);
  EXPECT_FLOAT_EQ(Feet(player), kUpper) << "standing on after a ride: nothing moves";

  Admit(player);
  Frames(kRideFrames + 1);
  EXPECT_FALSE(Lift().isUp);
  EXPECT_FLOAT_EQ(PlatformY(), kLower);
  EXPECT_FLOAT_EQ(Feet(player), kLower - kOffset);
  EXPECT_TRUE(player.agent->IsAgentEnabled());
}

// The zone is wider than the deck: a rider who boarded at the plateau's edge
// must come down on the deck's ground, not straight below, inside the cliff.
TEST_F(ElevatorSystemTest, TheRiderRidesOnTheDeckAndIsSetDownWhereTheDeckStops) {
  MakeLift(1, true);
  // The deck is moved to x = 9 while both floor markers stay at x = 10. A result of 9 therefore
  // proves that the rider takes x and z from the deck, and not from the markers or from the
  // boarding spot at 7.5.
  platform_->GetTransform().SetPosition(platform::Vec3(9.0f, PlatformY(), 7.0f));
  const Rider player = MakeRider("Player");
  player.object->GetTransform().SetPosition(platform::Vec3(7.5f, 0.0f, 6.0f));
  Admit(player);
  Frames(kRideFrames + 1);
  ASSERT_TRUE(Lift().isUp);
  const platform::Vec3 top = player.object->GetTransform().Position();
  EXPECT_FLOAT_EQ(top.x, 9.0f);
  EXPECT_FLOAT_EQ(top.z, 7.0f);
  EXPECT_FLOAT_EQ(top.y, kUpper);

  // Boards again off the deck, this time at z = 8, to show that the way down centres the rider
  // just as the way up did.
  player.object->GetTransform().SetPosition(platform::Vec3(7.5f, kUpper, 8.0f));
  Admit(player);
  Frames(kRideFrames + 1);
  ASSERT_FALSE(Lift().isUp);
  const platform::Vec3 bottom = player.object->GetTransform().Position();
  EXPECT_FLOAT_EQ(bottom.x, 9.0f);
  EXPECT_FLOAT_EQ(bottom.z, 7.0f);
  ASSERT_FALSE(player.agent->calls.empty());
  EXPECT_FLOAT_EQ(player.agent->calls.back().position.x, 9.0f) << "the agent is set down on the deck's ground";
}

TEST_F(ElevatorSystemTest, ARiderWithoutAnAgentNeitherRidesNorLocksTheLift) {
  MakeLift(1, true);
  const Rider crate = MakeRider("Crate", false);
  // The crate is admitted first and has no agent. It must be passed over without being stored as
  // the moved character, since that would keep the lift busy and leave the player standing.
  Admit(crate);
  Frames(3);
  EXPECT_FALSE(platform::ecs::IsAlive(&World(), Lift().movedCharacterPackedEntity));
  EXPECT_FLOAT_EQ(Feet(crate), 0.0f);

  const Rider player = MakeRider("Player");
  Admit(player);
  Frames(kRideFrames + 1);
  EXPECT_FLOAT_EQ(Feet(player), kUpper) << "the rider with an agent is carried";
  EXPECT_FLOAT_EQ(Feet(crate), 0.0f);
}

TEST_F(ElevatorSystemTest, OfSeveralRidersOnlyTheFirstLiveOneRidesAndTheLiftTurnsOnce) {
  MakeLift(1, true);
  const Rider gone = MakeRider("Gone");
  const Rider first = MakeRider("First");
  const Rider second = MakeRider("Second");
  Admit(gone);
  Admit(first);
  Admit(second);
  // The first entry in the list is now a dead entity, so the system has to skip it and take the
  // next live one. A second turn for the remaining rider would flip isUp back to false, which is
  // why a true value at the end shows a single turn.
  World().DelEntity(gone.entity);
  Frames(kRideFrames + 1);
  EXPECT_FLOAT_EQ(Feet(first), kUpper);
  EXPECT_FLOAT_EQ(Feet(second), 0.0f);
  EXPECT_TRUE(second.agent->IsAgentEnabled());
  EXPECT_TRUE(Lift().isUp) << "turned once";
}

TEST_F(ElevatorSystemTest, ARiderThatDiesOnTheWayFreesTheLift) {
  MakeLift(1, true);
  const Rider first = MakeRider("First");
  Admit(first);
  // Ten frames are well inside the 64-frame ride. The rider's object is destroyed there, and the
  // two frames that follow give the lift time to notice before the next rider is admitted.
  Frames(10);
  engine.Destroy(*first.object);
  Frames(2);
  const Rider next = MakeRider("Next");
  Admit(next);
  Frames(1);
  EXPECT_EQ(Lift().movedCharacterPackedEntity, Pack(next.entity));
}

class InitElevatorSystemTest : public LiftFixture {
 protected:
  // The initial position is set ahead of the ride logic in the same frame, so ElevatorSystem sees
  // the right isUp from the start.
  InitElevatorSystemTest() { AddList<InitElevatorSystem, ElevatorSystem>(ListStage::Frame); }
};

TEST_F(InitElevatorSystemTest, TheLiftOfTheLevelReachedStartsAtTheTopAndFirstGoesDown) {
  // The saved level equals the lift's UpdateLevel of 1, the condition for starting at the top:
  // platform at 6.5 and isUp true. The first ride then goes down, to 0.5 for the platform and 0
  // for the feet.
  saves_->SetLevel(1);
  MakeLift(1, true, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(PlatformY(), kUpper + kOffset);
  EXPECT_TRUE(Lift().isUp);
  World().GetPool<IsLoaded>().Add(lift_);

  const Rider player = MakeRider("Player");
  // The rider has to wait at the upper floor, because this lift starts there.
  player.object->GetTransform().SetPosition({10.0f, kUpper, 7.0f});
  Admit(player);
  Frames(kRideFrames + 1);
  EXPECT_FLOAT_EQ(PlatformY(), kLower);
  EXPECT_FLOAT_EQ(Feet(player), kLower - kOffset);
  EXPECT_FALSE(Lift().isUp);
}

TEST_F(InitElevatorSystemTest, AnotherLevelReachedLeavesTheLiftDown) {
  // Saved level 0 differs from the lift's level 1, so the platform keeps its authored height of
  // 0.5.
  saves_->SetLevel(0);
  MakeLift(1, true, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(PlatformY(), kLower);
  EXPECT_FALSE(Lift().isUp);
}

class PortalSystemTest : public LiftFixture {
 protected:
  PortalSystemTest() {
    AddList<PortalSystem>(ListStage::Frame);
    events_->AddListener<>(BXEvents::Other_Next_Level, [this](const brevix::BXEvent&) { ++sent_; });
  }

  // Like the lift, a portal is two entities: the gate holds the building state and the zone points
  // to it through the gate's object. Each call overwrites gate_ and portal_, but earlier portals
  // stay in the world and keep being processed.
  void MakePortal(int level, bool built) {
    platform::GameObject& gate = MakeObject("Portal Gate");
    gate_ = MakeEntity(gate);
    World().GetPool<UpgradableBuilding>().Add(gate_).currentLevel = level;
    if (built) World().GetPool<IsBuildingEvent>().Add(gate_);
    portal_ = NewEntity();
    World().GetPool<Portal>().Add(portal_).upgradableBuildingObject = &gate;
  }
  void Enter(Entity who) { World().GetPool<CanInteract>().GetOrAdd(portal_).InteractingPackedEntity.Add(Pack(who)); }

  Entity gate_ = -1;
  Entity portal_ = -1;
  int sent_ = 0;
};

TEST_F(PortalSystemTest, ABuiltPortalAnnouncesTheNextLevelEveryFrameOncePerLiveEntity) {
  MakePortal(1, true);
  const Entity player = NewEntity();
  Frames(2);
  EXPECT_EQ(sent_, 0) << "nobody in the zone";
  Enter(player);
  // The portal does not use up the admission, so one entity gives one event per frame, 3 in 3
  // frames. With a second live entity and a dead one in the list, 2 frames give 2 x 2 = 4.
  Frames(3);
  EXPECT_EQ(sent_, 3);

  const Entity other = NewEntity();
  const Entity gone = NewEntity();
  Enter(other);
  Enter(gone);
  World().DelEntity(gone);
  sent_ = 0;
  Frames(2);
  EXPECT_EQ(sent_, 4);
}

TEST_F(PortalSystemTest, AnUnbuiltPortalStaysSilent) {
  for (const bool built : {false, true}) {
    // The first pass makes a level 1 gate without the build mark, the second a level 0 gate with
    // it. Enter must run inside the loop, while portal_ still names the portal just made; both
    // then stay silent together.
    MakePortal(built ? 0 : 1, built);
    Enter(NewEntity());
  }
  Frames(3);
  EXPECT_EQ(sent_, 0);
}

}  // namespace
}  // namespace game::world_test
