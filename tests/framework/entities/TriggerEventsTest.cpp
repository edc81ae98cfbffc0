/*
 * Tests how physics contacts become enter, stay and exit components on the entity whose object has
 * an events provider. In each physics step the system list runs first, reading the events and then
 * deleting them, and the contacts of that step are reported after it. What one step reports is
 * therefore read in the next, and the expected values below are all one step behind the movement.
 * The last tests run without the reader and look into the component pools directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "framework/entities/BXCollisionEventsProvider.h"
#include "framework/entities/BXECSSystem.h"
#include "framework/entities/BXPhysics3DCleanSystem.h"
#include "framework/entities/BXTriggerEventsProvider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace brevix {
namespace entities_test {
namespace {

// What one run of the physics-step list saw on the watched entity.
struct Seen {
  PackedEntitySet enter;
  PackedEntitySet stay;
  PackedEntitySet exit;

  friend bool operator==(const Seen&, const Seen&) = default;
  friend void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "enter " << ::testing::PrintToString(seen.enter) << ", stay " << ::testing::PrintToString(seen.stay)
         << ", exit " << ::testing::PrintToString(seen.exit);
  }
};

// Reads the watched entity's trigger events, as the interaction zones do.
class TriggerReader final : public BXECSSystem {
 public:
  // Keeps the address of the caller's pointer, not its value, so a test may choose the watched
  // entity after the reader is made. The pointer and the vector must both outlive the reader.
  TriggerReader(const BXEntity*& watched, std::vector<Seen>& runs) : watched_(&watched), runs_(&runs) {}

  void Setup(platform::ecs::Systems& systems, IBXContainer& /*container*/) override {
    world_ = &systems.GetWorld();
    enter_ = &world_->GetPool<BXTrigger3D_Enter>();
    stay_ = &world_->GetPool<BXTrigger3D_Stay>();
    exit_ = &world_->GetPool<BXTrigger3D_Exit>();
  }
  void Tick(platform::ecs::Systems& /*systems*/) override {
    Seen seen;
    // With nothing watched, or with a dead entity, the run is still recorded as an empty Seen, so
    // the number of entries equals the number of runs.
    if (*watched_ != nullptr) {
      if (const auto entity = platform::ecs::Unpack(world_, (*watched_)->PackedEntity())) {
        // The sets are copied because the clean system deletes these components later in the same
        // run.
        if (const auto* e = enter_->Find(*entity)) seen.enter = e->Other;
        if (const auto* s = stay_->Find(*entity)) seen.stay = s->Other;
        if (const auto* x = exit_->Find(*entity)) seen.exit = x->Other;
      }
    }
    runs_->push_back(seen);
  }

 private:
  const BXEntity** watched_;
  std::vector<Seen>* runs_;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Pool<BXTrigger3D_Enter>* enter_ = nullptr;
  platform::ecs::Pool<BXTrigger3D_Stay>* stay_ = nullptr;
  platform::ecs::Pool<BXTrigger3D_Exit>* exit_ = nullptr;
};

// A trigger zone and a kinematic player; the physics-step list reads the zone's events, then cleans.
class TriggerEventsTest : public PhysicsFixture {
 protected:
  TriggerEventsTest() {
    zone = &MakeEntityObject("Zone");
    AddSphere(zone->GetGameObject(), 2.0f, true);
    zone->GetGameObject().AddBehaviour<BXTriggerEventsProvider>();

    player = &MakeSphereEntity("Player", kInside);
    // A kinematic body stays where a test puts it, so contacts change only when the test moves or
    // deactivates the player.
    player->GetGameObject().AddBehaviour<platform::RigidBody>().SetIsKinematic(true);
  }

  void BuildList() {
    IBXContainer* shared = &Container();
    list = std::make_unique<platform::ecs::Systems>(World(), shared);
    // The reader must come before the clean system, or it would find every event already deleted.
    list->Add(std::make_unique<TriggerReader>(watched, runs));
    list->Add(std::make_unique<BXPhysics3DCleanSystem>());
    list->Init();
    // Added after Init, since from the next physics step on the runner calls Run on this list.
    engine.CreateGameObject("Root").AddBehaviour<PhysicsListRunner>(*list);
  }
  // One physics step; what the list saw in it.
  Seen Step() {
    // Drops the runs of earlier steps, so the size check proves that the list ran exactly once in
    // this step.
    runs.clear();
    StepPhysics();
    EXPECT_EQ(runs.size(), 1u);
    return runs.empty() ? Seen{} : runs.back();
  }

  // The spheres overlap while their centres are less than 2.0 + 0.5 = 2.5 apart. With the zone at
  // the origin, a player at x = 1 is inside and one at x = 10 is outside.
  static constexpr platform::Vec3 kInside{1.0f, 0.0f, 0.0f};
  static constexpr platform::Vec3 kOutside{10.0f, 0.0f, 0.0f};

  BXEntity* zone = nullptr;
  BXEntity* player = nullptr;
  const BXEntity* watched = nullptr;
  std::vector<Seen> runs;
  // Declared last and so destroyed first, while the watched pointer and the runs that its reader
  // points to still exist.
  std::unique_ptr<platform::ecs::Systems> list;
};

TEST_F(TriggerEventsTest, AnOverlapEntersOnceStaysAfterAndExitsOnLeaveAndOnDeactivation) {
  watched = zone;
  BuildList();
  // The step has to come before SetOf, because the player has no entity to name until the step has
  // made it.
  const PackedEntitySet thePlayer = [&] {
    StepPhysics();  // the entities are made, then the first step reports the enter
    return SetOf({player});
  }();
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs.front(), Seen{}) << "the contact is reported after the list ran";

  // Reads the enter reported at the end of the step above; this step then reports the stay that
  // the next one reads.
  EXPECT_EQ(Step(), (Seen{thePlayer, {}, {}}));
  EXPECT_EQ(Step(), (Seen{{}, thePlayer, {}}));
  EXPECT_EQ(Step(), (Seen{{}, thePlayer, {}}));

  // The coming step runs its list before it notices the move, so it still reads the old stay. The
  // exit it reports shows up one step later.
  player->GetTransform().SetPosition(kOutside);
  EXPECT_EQ(Step(), (Seen{{}, thePlayer, {}})) << "the last step's stay";
  EXPECT_EQ(Step(), (Seen{{}, {}, thePlayer}));
  EXPECT_EQ(Step(), Seen{});

  player->GetTransform().SetPosition(kInside);
  EXPECT_EQ(Step(), Seen{});
  EXPECT_EQ(Step(), (Seen{thePlayer, {}, {}}));
  // The step above left a stay waiting. Deactivation adds the exit at once, without a step in
  // between, so the next run reads both together.
  player->GetGameObject().SetActive(false);  // its contacts end at once
  EXPECT_EQ(Step(), (Seen{{}, thePlayer, thePlayer})) << "the stay of the last step and the exit";
  EXPECT_EQ(Step(), Seen{});
}

TEST_F(TriggerEventsTest, EventsGatherUntilTheListFirstRuns) {
  StepPhysics(3);  // enter, then two stays merged into one component
  watched = zone;
  BuildList();

  // No clean system has run so far, so the enter of the first step still sits beside the merged
  // stays. This run reads both and deletes them, which leaves only its own step's stay for the
  // next.
  const Seen first = Step();
  EXPECT_EQ(first.enter, SetOf({player}));
  EXPECT_EQ(first.stay, SetOf({player}));
  EXPECT_EQ(Step(), (Seen{{}, SetOf({player}), {}}));
}

TEST_F(TriggerEventsTest, ContactsWithUnmappedObjectsOrWhileTheOwnEntityIsDeadAreIgnored) {
  // Has a collider and a body but no BXEntity, so there is no mapping that leads from it to an
  // entity.
  platform::GameObject& stray = engine.CreateGameObject("Stray");
  AddSphere(stray, 0.5f);
  stray.AddBehaviour<platform::RigidBody>().SetIsKinematic(true);
  watched = zone;
  BuildList();
  // Makes the entities and reports the first contacts, which the Step below then reads.
  StepPhysics();
  EXPECT_EQ(Step().enter, SetOf({player})) << "the stray object is not an entity";

  const platform::ecs::PackedEntity zoneHandle = zone->PackedEntity();
  // Only the entity is deleted. The zone's object and collider remain and the player still
  // overlaps them, so contacts go on in the two steps that follow.
  World().DelEntity(zoneHandle.id);
  StepPhysics(2);
  EXPECT_EQ(World().GetPool<BXTrigger3D_Stay>().Count(), 0);
  EXPECT_FALSE(World().IsEntityAlive(zoneHandle.id)) << "nothing brought the zone's entity back";
}

TEST_F(TriggerEventsTest, TheCleanSystemDeletesEveryEventKindAndLeavesOtherComponents) {
  IBXContainer* shared = &Container();
  platform::ecs::Systems systems(World(), shared);
  systems.Add(std::make_unique<BXPhysics3DCleanSystem>());
  systems.Init();
  platform::ecs::World& world = World();
  std::vector<platform::ecs::Entity> entities;
  for (int i = 0; i < 3; ++i) {
    const platform::ecs::Entity entity = world.NewEntity();
    // The marker keeps the entity alive once its events are gone, which the Has check after the
    // run relies on.
    world.GetPool<TestMarker>().Add(entity);
    // Given a member here, as is the collision record list below, so that the last two checks can
    // show that a slot used again comes back empty.
    world.GetPool<BXTrigger3D_Enter>().Add(entity).Other.Add({9, 1});
    world.GetPool<BXTrigger3D_Stay>().Add(entity);
    world.GetPool<BXTrigger3D_Exit>().Add(entity);
    world.GetPool<BXCollision3D_Enter>().Add(entity).Collisions.emplace_back();
    world.GetPool<BXCollision3D_Stay>().Add(entity);
    world.GetPool<BXCollision3D_Exit>().Add(entity);
    entities.push_back(entity);
  }
  // Holds an event and nothing else, so cleaning takes away its last component and the entity goes
  // with it.
  const platform::ecs::Entity onlyEvents = world.NewEntity();
  world.GetPool<BXTrigger3D_Exit>().Add(onlyEvents);

  // Runs the clean system alone. Three entities hold every event kind, so stopping after the first
  // entity of a pool would leave a count above zero.
  systems.Run();

  EXPECT_EQ(world.GetPool<BXTrigger3D_Enter>().Count(), 0);
  EXPECT_EQ(world.GetPool<BXTrigger3D_Stay>().Count(), 0);
  EXPECT_EQ(world.GetPool<BXTrigger3D_Exit>().Count(), 0);
  EXPECT_EQ(world.GetPool<BXCollision3D_Enter>().Count(), 0);
  EXPECT_EQ(world.GetPool<BXCollision3D_Stay>().Count(), 0);
  EXPECT_EQ(world.GetPool<BXCollision3D_Exit>().Count(), 0);
  for (const platform::ecs::Entity entity : entities) {
    EXPECT_TRUE(world.GetPool<TestMarker>().Has(entity));
  }
  EXPECT_FALSE(world.IsEntityAlive(onlyEvents)) << "an entity left without components goes";

  // A re-added event starts empty although its slot was used before.
  EXPECT_TRUE(world.GetPool<BXTrigger3D_Enter>().Add(entities.front()).Other.Empty());
  EXPECT_TRUE(world.GetPool<BXCollision3D_Enter>().Add(entities.front()).Collisions.empty());
}

// Collisions: a solid block, and a body whose entity has two colliders touching it.
class CollisionEventsTest : public PhysicsFixture {};

TEST_F(CollisionEventsTest, AnEntityReportedTwiceInAStepIsOnceInOtherWithOneRecord) {
  BXEntity& block = MakeEntityObject("Block");
  block.GetGameObject().AddBehaviour<platform::BoxCollider>().SetSize({4.0f, 1.0f, 4.0f});
  // Only the block has a provider, so the events are looked up on the block's entity, with the
  // cart as the other side.
  block.GetGameObject().AddBehaviour<BXCollisionEventsProvider>();

  BXEntity& cart = MakeEntityObject("Cart");
  // The wheels have no BXEntity of their own. This maps them to the cart's entity, so contacts
  // with either wheel count as contacts with the cart.
  cart.SetMapChildren(true);
  cart.GetGameObject().AddBehaviour<platform::RigidBody>().SetIsKinematic(true);
  for (const float x : {-1.0f, 1.0f}) {
    platform::GameObject& wheel = engine.CreateGameObject("Wheel", cart.GetGameObject());
    // The block is 1 high, so its top lies 0.5 above its centre. A wheel centred at that height
    // with radius 0.4 reaches down to 0.1, and x = -1 and x = 1 both lie within the block's half
    // width of 2, so both wheels touch it.
    wheel.GetTransform().SetLocalPosition({x, 0.5f, 0.0f});
    AddSphere(wheel, 0.4f);
  }

  StepPhysics();

  // No list is built in this test, so nothing deletes the events and they can be read from the
  // pool after the step.
  const platform::ecs::Entity blockEntity = EntityOf(block);
  const auto* enter = World().GetPool<BXCollision3D_Enter>().Find(blockEntity);
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->Other, SetOf({&cart}));
  // Both wheels touch in the same step, yet the second contact adds no record, because its entity
  // is already in Other. Both wheels have the same name, so the check below holds whichever is
  // reported first.
  ASSERT_EQ(enter->Collisions.size(), 1u);
  EXPECT_EQ(enter->Collisions.front().gameObject.Get()->Name(), "Wheel");
  EXPECT_EQ(enter->Collisions.front().thisCollider.Get(), block.GetGameObject().GetBehaviour<platform::Collider>());
  EXPECT_FALSE(World().GetPool<BXTrigger3D_Enter>().Has(blockEntity)) << "solid contacts are not triggers";

  // The contacts go on, so this step reports them as stays, and two wheels again give one handle
  // and one record.
  StepPhysics();
  const auto* stay = World().GetPool<BXCollision3D_Stay>().Find(blockEntity);
  ASSERT_NE(stay, nullptr);
  EXPECT_EQ(stay->Other, SetOf({&cart}));
  EXPECT_EQ(stay->Collisions.size(), 1u);
}

}  // namespace
}  // namespace entities_test
}  // namespace brevix
