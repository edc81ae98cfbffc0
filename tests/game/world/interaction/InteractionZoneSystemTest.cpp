/*
 * Checks how interaction zones admit and drop entities, with trigger events fed by hand one
 * physics step at a time. Tests make a zone and walkers, pass enter, stay and exit handles to
 * Step, and read the state of the pair: outside, pending on a timer entity, or admitted in the
 * zone's CanInteract. A timer started in one step is first counted in the next, so even a delay of
 * 0 shows one pending step. Leaving, or moving in a still-only zone, ends both a pending and an
 * admitted state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InteractionZoneTestSupport.h"

namespace game::world_test {
namespace {

using platform::ecs::Entity;

class InteractionZoneSystemTest : public ZoneFixture {};

// One physics step of a script: the player's events ('E' enter, 'S' stay,
// 'X' exit, 'M' moving by input during the step) and its state after it.
struct ScriptStep {
  // Letters combine, so "SM" is a stay while moving, and an empty string is a step without events.
  std::string events;
  char after;  // 'o' outside, 'p' pending, 'a' admitted
};

TEST_F(InteractionZoneSystemTest, ScriptsOfStepsAdmitAndDrop) {
  struct Case {
    std::string name;
    float delay;
    // False makes the zone still-only: an entity that moves is not let in, loses a running delay
    // and is dropped if already admitted.
    bool movingInteraction;
    std::vector<ScriptStep> steps;
  };
  // A delay of 0.05 s runs out in the third step after the one that started it (0.03, 0.01, -0.01).
  const std::vector<Case> cases{
      {"delay 0 admits in the step after the enter", 0.0f, false, {{"E", 'p'}, {"S", 'a'}, {"S", 'a'}}},
      {"enter and stay in one step start one admission", 0.0f, false, {{"ES", 'p'}, {"S", 'a'}}},
      {"the delay runs out", 0.05f, false, {{"E", 'p'}, {"S", 'p'}, {"S", 'p'}, {"S", 'a'}}},
      {"a stay alone starts an admission", 0.0f, false, {{"S", 'p'}, {"S", 'a'}}},
      {"leaving before the delay is never admitted",
       0.05f,
       false,
       {{"E", 'p'}, {"S", 'p'}, {"X", 'o'}, {"", 'o'}, {"", 'o'}, {"", 'o'}}},
      {"moving while pending in a still-only zone starts a full delay again",
       0.05f,
       false,
       {{"E", 'p'}, {"S", 'p'}, {"SM", 'o'}, {"S", 'p'}, {"S", 'p'}, {"S", 'p'}, {"S", 'a'}}},
      {"a member that moves in a still-only zone is dropped",
       0.0f,
       false,
       {{"E", 'p'}, {"S", 'a'}, {"SM", 'o'}, {"SM", 'o'}, {"S", 'p'}, {"S", 'a'}}},
      {"a still-only zone ignores a moving entrant", 0.0f, false, {{"EM", 'o'}, {"SM", 'o'}, {"S", 'p'}, {"S", 'a'}}},
      {"a moving zone admits a moving entity", 0.0f, true, {{"EM", 'p'}, {"SM", 'a'}, {"SM", 'a'}}},
      {"leave and re-enter", 0.0f, false, {{"E", 'p'}, {"S", 'a'}, {"X", 'o'}, {"", 'o'}, {"E", 'p'}, {"S", 'a'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Entity zone = MakeZone(c.delay, c.movingInteraction, {kPlayerTag});
    const Entity player = MakePlayer();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const ScriptStep& step = c.steps[i];
      TriggerEvents events;
      for (const char e : step.events) {
        if (e == 'E') events.enter.push_back(Pack(player));
        if (e == 'S') events.stay.push_back(Pack(player));
        if (e == 'X') events.exit.push_back(Pack(player));
      }
      // Set before the step, because the zone judges movement during it. It is written each time,
      // so a step without 'M' also stops a player that moved in the one before.
      SetMoving(player, step.events.find('M') != std::string::npos);
      Step(zone, events);
      const State expected = step.after == 'a' ? State::Admitted : step.after == 'p' ? State::Pending : State::Outside;
      EXPECT_EQ(StateOf(zone, player), expected) << "after step " << i + 1;
      // The player is the zone's only visitor, so CanInteract must exist exactly while that player
      // is admitted; it goes away with its last member.
      EXPECT_EQ(Interact(zone) != nullptr, expected == State::Admitted) << "CanInteract after step " << i + 1;
      // Matters most for "ES", where the enter and the stay of one step could each start a timer.
      EXPECT_LE(TimerCount(), 1) << "one timer per pair";
    }
    // Every case gets a fresh pair. The extra step has no events for the deleted zone and lets the
    // systems run once without the pair before the next case.
    World().DelEntity(zone);
    World().DelEntity(player);
    Step(zone);
  }
}

TEST_F(InteractionZoneSystemTest, OneOfTwoMembersLeavesAndTheOtherKeepsTheBatchSize) {
  const Entity zone = MakeZone(0.0f, false, {kPlayerTag});
  const Entity first = MakePlayer();
  const Entity second = MakePlayer();
  Step(zone, {.enter = {Pack(first), Pack(second)}});
  Step(zone, {.stay = {Pack(first), Pack(second)}});
  ASSERT_NE(Interact(zone), nullptr);
  EXPECT_EQ(Interact(zone)->InteractingPackedEntity.Count(), 2u);
  EXPECT_EQ(Interact(zone)->InteractionValue, 0);
  // A mark that tells a kept component from one removed and added again, which would start at 0.
  World().GetPool<CanInteract>().Get(zone).InteractionValue = 4;

  // The stay and the exit arrive in one step. The set shrinks from two members to one without the
  // component being removed in between.
  Step(zone, {.stay = {Pack(second)}, .exit = {Pack(first)}});
  ASSERT_NE(Interact(zone), nullptr);
  EXPECT_EQ(StateOf(zone, first), State::Outside);
  EXPECT_EQ(StateOf(zone, second), State::Admitted);
  EXPECT_EQ(Interact(zone)->InteractionValue, 4);

  Step(zone, {.exit = {Pack(second)}});
  EXPECT_EQ(Interact(zone), nullptr);
  // The next visit starts its batches over.
  Step(zone, {.enter = {Pack(first)}});
  Step(zone, {.stay = {Pack(first)}});
  ASSERT_NE(Interact(zone), nullptr);
  // The 4 went with the component when the zone emptied; the new admission adds a fresh one.
  EXPECT_EQ(Interact(zone)->InteractionValue, 0);
}

TEST_F(InteractionZoneSystemTest, TagsDecideWhoIsAdmitted) {
  struct Case {
    std::string name;
    std::vector<brevix::BXTag> zoneTags;
    // False means no TagRef component at all, which is not the same as a TagRef with an empty
    // list: the first is never admitted, the second passes every zone.
    bool tagged;
    std::vector<brevix::BXTag> entityTags;
    bool admitted;
  };
  const std::vector<Case> cases{
      {"a matching tag", {kPlayerTag}, true, {kPlayerTag}, true},
      {"one of several tags matches", {kItemTag, kPlayerTag}, true, {kPlayerTag}, true},
      {"another tag", {kItemTag}, true, {kPlayerTag}, false},
      {"an untagged entity passes every zone", {kItemTag}, true, {}, true},
      {"a zone without tags admits an untagged entity", {}, true, {}, true},
      {"a zone without tags refuses a tagged one", {}, true, {kPlayerTag}, false},
      {"an entity without TagRef is never admitted", {}, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a delay of 0, two steps decide the case: the enter starts the timer and the next step
    // admits. The zone takes moving entities too, so tags alone make the difference.
    const Entity zone = MakeZone(0.0f, true, c.zoneTags);
    const Entity walker = MakeWalker(c.tagged ? &c.entityTags : nullptr);
    Step(zone, {.enter = {Pack(walker)}});
    Step(zone, {.stay = {Pack(walker)}});
    EXPECT_EQ(StateOf(zone, walker), c.admitted ? State::Admitted : State::Outside);
  }
}

TEST_F(InteractionZoneSystemTest, AnEntityThatDiedInsideStillLeaves) {
  const Entity zone = MakeZone(0.0f, false, {kPlayerTag});
  const Entity player = MakePlayer();
  // Taken while the player lives, because the exit further down must still name it after its
  // entity is deleted. Members therefore have to be removed by handle, without needing a living
  // entity.
  const platform::ecs::PackedEntity handle = Pack(player);
  Step(zone, {.enter = {handle}});
  Step(zone, {.stay = {handle}});
  ASSERT_NE(Interact(zone), nullptr);

  World().DelEntity(player);
  Step(zone, {.stay = {handle}});
  ASSERT_NE(Interact(zone), nullptr) << "a stay of a dead entity changes nothing";
  Step(zone, {.exit = {handle}});
  EXPECT_EQ(Interact(zone), nullptr) << "the zone is free again";
}

TEST_F(InteractionZoneSystemTest, CancelledAndFinishedAdmissionsLeaveNoEntityBehind) {
  const Entity zone = MakeZone(0.05f, false, {kPlayerTag});
  const Entity player = MakePlayer();
  // Counted once the zone and player exist, so one more means the timer's own entity.
  const int alive = World().GetAliveEntitiesCount();
  Step(zone, {.enter = {Pack(player)}});
  EXPECT_EQ(World().GetAliveEntitiesCount(), alive + 1);
  SetMoving(player, true);
  Step(zone, {.stay = {Pack(player)}});
  EXPECT_EQ(World().GetAliveEntitiesCount(), alive) << "moving cancelled the timer and its entity";
  SetMoving(player, false);
  Step(zone, {.stay = {Pack(player)}});
  Step(zone, {.exit = {Pack(player)}});
  EXPECT_EQ(World().GetAliveEntitiesCount(), alive) << "leaving cancelled the timer and its entity";
  // The first stay starts a new timer, and the next three steps count 0.05 down by 0.02 each to
  // 0.03, 0.01 and -0.01, which admits. An earlier, half-spent timer must not shorten this.
  for (int i = 0; i < 4; ++i) Step(zone, {.stay = {Pack(player)}});
  EXPECT_EQ(StateOf(zone, player), State::Admitted);
  EXPECT_EQ(World().GetAliveEntitiesCount(), alive) << "the admission deleted its timer entity";
}

TEST_F(InteractionZoneSystemTest, ATimerOfADeadZoneAdmitsNobody) {
  const Entity zone = MakeZone(0.05f, false, {kPlayerTag});
  const Entity player = MakePlayer();
  Step(zone, {.enter = {Pack(player)}});
  World().DelEntity(zone);
  // The delay needs three steps, so four take the timer past its end with its zone gone. It has to
  // disappear without adding CanInteract anywhere.
  for (int i = 0; i < 4; ++i) Step(zone);
  EXPECT_EQ(World().GetPool<CanInteract>().Count(), 0);
  EXPECT_EQ(TimerCount(), 0);
}

}  // namespace
}  // namespace game::world_test
