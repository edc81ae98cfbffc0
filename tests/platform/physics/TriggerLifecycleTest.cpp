/*
 * Follows the enter, stay and exit messages of a trigger through moves, deactivation, disabling
 * and destruction. Zone and item carry recorders that write to the fixture's journal; a test
 * changes something, usually runs StepOnce, and compares what Take returns. Take also empties the
 * journal, so each comparison covers what happened since the previous Take.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

class TriggerLifecycleTest : public testing::PhysicsFixture {
 protected:
  // The zone spans -1 to 1 and is made before the item, which puts it first in their pair and so
  // first in the journal. The item starts at x = 5, clear of it.
  GameObject& zone = Zone("zone", Vec3(0.0f));
  GameObject& item = Item("item", Vec3(5.0f, 0.0f, 0.0f));

  // The first step reports the enter and the second a stay. Dropping both leaves an ongoing
  // contact and an empty journal, so what a test reads next is its own doing.
  void EnterAndSettle() {
    item.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));
    StepOnce();
    StepOnce();
    Take();
  }
};

TEST_F(TriggerLifecycleTest, EntersInTheFirstStepStaysAfterAndExitsOnLeaving) {
  StepOnce();
  EXPECT_TRUE(Take().empty()) << "apart, nothing is reported";

  item.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:item", "item:TriggerEnter:zone"}));
  StepOnce();
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"zone:TriggerStay:item", "item:TriggerStay:zone", "zone:TriggerStay:item",
                             "item:TriggerStay:zone"}));

  item.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"zone:TriggerExit:item", "item:TriggerExit:zone"}));
  StepOnce();
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerLifecycleTest, DeactivatingTheObjectExitsAtOnceOnBothSides) {
  EnterAndSettle();
  item.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"zone:TriggerExit:item", "item:TriggerExit:zone"}))
      << "the exit comes with the deactivation, before any step";
  StepOnce();
  EXPECT_TRUE(Take().empty());

  item.SetActive(true);
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:item", "item:TriggerEnter:zone"}));
}

TEST_F(TriggerLifecycleTest, DeactivatingAParentExitsItsChildsContacts) {
  GameObject& holder = MakeObject("holder", Vec3(0.0f));
  // The item's own active flag stays set in this test; its contact must end because the parent is
  // switched off.
  item.SetParent(&holder);
  EnterAndSettle();
  holder.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"zone:TriggerExit:item", "item:TriggerExit:zone"}));
}

TEST_F(TriggerLifecycleTest, DisablingTheColliderExits) {
  EnterAndSettle();
  zone.GetBehaviour<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{"zone:TriggerExit:item", "item:TriggerExit:zone"}));
  StepOnce();
  EXPECT_TRUE(Take().empty());
  // The contact must be gone from the world as well, not just reported as ended.
  EXPECT_EQ(world.ContactCount(), 0U);

  zone.GetBehaviour<BoxCollider>()->SetEnabled(true);
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:item", "item:TriggerEnter:zone"}));
}

TEST_F(TriggerLifecycleTest, DestroyingTheObjectExitsBeforeItIsFreed) {
  EnterAndSettle();
  // Tells whether the object still exists without keeping it alive; it turns false once the item
  // is freed.
  ObjRef<GameObject> itemRef(item);
  engine.Destroy(item);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  StepOnce();
  // The step of this frame still finds the item, though the item itself hears no more;
  // the exit comes when it is freed.
  EXPECT_EQ(Take(), (Journal{"zone:TriggerStay:item", "zone:TriggerExit:item"}));
  EXPECT_FALSE(itemRef);
  EXPECT_EQ(world.ColliderCount(), 1U);
  StepOnce();
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerLifecycleTest, DestroyingTheColliderAloneExitsOnBothSides) {
  EnterAndSettle();
  // Unlike destroying the whole object, this ends the contact at once. The item and its recorder
  // live on, so both sides hear the exit.
  engine.Destroy(*item.GetBehaviour<SphereCollider>());
  EXPECT_EQ(Take(), (Journal{"zone:TriggerExit:item", "item:TriggerExit:zone"}));
  StepOnce();
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerLifecycleTest, ARigidBodyOnAParentHearsItsChildsContacts) {
  GameObject& body = MakeObject("body", Vec3(5.0f, 0.0f, 0.0f));
  body.AddBehaviour<RigidBody>();
  body.AddBehaviour<testing::ContactRecorder>(&journal);
  GameObject& part = engine.CreateGameObject("part", body);
  part.AddBehaviour<SphereCollider>();
  // Removes the item so that it cannot add entries of its own. The step completes the destruction
  // and Take clears the journal.
  engine.Destroy(item);
  StepOnce();
  Take();

  body.GetTransform().SetPosition(Vec3(0.0f));
  StepOnce();
  // The zone is told of the collider's object, part, while the other side's message goes to body,
  // which holds the rigid body and the recorder.
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:part", "body:TriggerEnter:zone"}));
}

TEST_F(TriggerLifecycleTest, RegularFramesRunZeroOrOneStepsEach) {
  int steps = 0;
  Subscription counter = engine.AddStageHandler(Stage::PhysicsCallbacks, [&] { ++steps; });
  item.GetTransform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));
  engine.RunFrames(64);  // one second at 1/64 s per frame
  // 64 frames of 1/64 s make one second, and 50 steps in it mean 0.02 s per step. A frame of
  // 0.015625 s is shorter than that, so some frames run no step.
  EXPECT_EQ(steps, 50);
  const Journal all = Take();
  EXPECT_EQ(std::count(all.begin(), all.end(), "zone:TriggerEnter:item"), 1);
  // The first step reports the enter, which leaves 49 stays for the other steps.
  EXPECT_EQ(std::count(all.begin(), all.end(), "zone:TriggerStay:item"), steps - 1);
}

TEST_F(TriggerLifecycleTest, ColliderChangingFromSolidToTriggerSwapsTheContactKind) {
  GameObject& wall = MakeObject("wall", Vec3(0.0f));
  wall.AddBehaviour<BoxCollider>();
  wall.AddBehaviour<testing::ContactRecorder>(&journal);
  // Done while the item is still at x = 5, so no contact ends here and the journal holds nothing
  // but messages about the wall.
  zone.SetActive(false);
  item.GetTransform().SetPosition(Vec3(0.6f, 0.0f, 0.0f));
  StepOnce();
  // The item was made first, so it is the first side of the pair.
  EXPECT_EQ(Take(), (Journal{"item:CollisionEnter:wall", "wall:CollisionEnter:item"}));

  // The change is handled in the next step: the collision ends on both sides before the trigger
  // begins, though nothing has moved.
  wall.GetBehaviour<BoxCollider>()->SetIsTrigger(true);
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"item:CollisionExit:wall", "wall:CollisionExit:item", "item:TriggerEnter:wall",
                             "wall:TriggerEnter:item"}));
}

}  // namespace
}  // namespace platform
