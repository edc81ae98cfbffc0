/*
 * Checks which pairs of overlapping colliders make a contact, of which kind, and how each side is
 * told. A table of cases covers the mix of triggers, bodies and layers by building two objects,
 * running one step and comparing the events with the expected kind. The tests after it cover rules
 * that need more than two plain objects: colliders sharing a body, the layer matrix, the content
 * of collision records, and colliders carried by a parent.
 */
#include <optional>

#include "PhysicsFixture.h"

namespace platform {
namespace {

// None adds no RigidBody at all, while Disabled adds one and switches it off. The rules must treat
// both as static.
enum class Body { None, Kinematic, Dynamic, Disabled };

struct Side {
  bool trigger = false;
  Body body = Body::None;
};

// An empty expected value means that the pair must make no contact. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores. The layer flag
// comes last with a default so that most rows can leave it out.
struct RuleCase {
  std::string name;
  Side a;
  Side b;
  std::optional<ContactKind> expected;
  bool layersCollide = true;
};

// GoogleTest prints the parameter with this operator when a case fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }

class ContactRulesTest : public testing::PhysicsFixture, public ::testing::WithParamInterface<RuleCase> {
 protected:
  GameObject& Make(const std::string& name, Vec3 position, const Side& side, int layer) {
    GameObject& object = MakeObject(name, position, layer);
    object.AddBehaviour<SphereCollider>().SetIsTrigger(side.trigger);
    if (side.body != Body::None) {
      auto& body = object.AddBehaviour<RigidBody>();
      // A disabled body is left dynamic, so only its being switched off can make it count as
      // static.
      body.SetIsKinematic(side.body == Body::Kinematic);
      body.SetEnabled(side.body != Body::Disabled);
    }
    return object;
  }
};

TEST_P(ContactRulesTest, PairReportsTheExpectedKind) {
  const RuleCase& c = GetParam();
  if (!c.layersCollide) world.SetLayerCollision(3, 4, false);
  Make("a", Vec3(0.0f), c.a, 3);
  Make("b", Vec3(0.5f, 0.0f, 0.0f), c.b, 4);
  std::vector<ContactKind> kinds;
  // Both streams feed one list, so a pair reported twice, or on both streams, fails the comparison
  // with a single kind.
  Subscription triggers = world.TriggerContacts().Subscribe([&](const ContactEvent& e) { kinds.push_back(e.kind); });
  Subscription collisions =
      world.CollisionContacts().Subscribe([&](const ContactEvent& e) { kinds.push_back(e.kind); });
  StepOnce();
  if (c.expected) {
    EXPECT_EQ(kinds, std::vector<ContactKind>{*c.expected});
    EXPECT_EQ(world.ContactCount(), 1U);
  } else {
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(world.ContactCount(), 0U);
  }
}

// Three conditions decide each row. The layers must collide, at least one side needs an enabled
// body, and a trigger on either side makes the contact a Trigger, otherwise it is a Collision.
// Kinematic bodies count just as dynamic ones do, even against a static solid.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactRulesTest,
    ::testing::Values(
        RuleCase{"StaticSolids", {false, Body::None}, {false, Body::None}, std::nullopt},
        RuleCase{"StaticTriggerAndStaticSolid", {true, Body::None}, {false, Body::None}, std::nullopt},
        RuleCase{"StaticTriggers", {true, Body::None}, {true, Body::None}, std::nullopt},
        RuleCase{"StaticTriggerAndKinematicSolid", {true, Body::None}, {false, Body::Kinematic}, ContactKind::Trigger},
        RuleCase{"KinematicTriggerAndStaticSolid", {true, Body::Kinematic}, {false, Body::None}, ContactKind::Trigger},
        RuleCase{"BodyTriggers", {true, Body::Dynamic}, {true, Body::Kinematic}, ContactKind::Trigger},
        RuleCase{"KinematicSolidAndStaticSolid", {false, Body::Kinematic}, {false, Body::None}, ContactKind::Collision},
        RuleCase{"DynamicSolidAndStaticSolid", {false, Body::Dynamic}, {false, Body::None}, ContactKind::Collision},
        RuleCase{"BodySolids", {false, Body::Dynamic}, {false, Body::Kinematic}, ContactKind::Collision},
        RuleCase{"DisabledBodyCountsAsStatic", {true, Body::None}, {false, Body::Disabled}, std::nullopt},
        RuleCase{"LayersThatDoNotCollide", {true, Body::None}, {false, Body::Kinematic}, std::nullopt, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

class ContactRulesFixture : public testing::PhysicsFixture {};

TEST_F(ContactRulesFixture, CollidersOfOneBodyNeverTouchEachOther) {
  GameObject& body = MakeObject("body", Vec3(0.0f));
  body.AddBehaviour<RigidBody>();
  body.AddBehaviour<SphereCollider>();
  // The child has no body of its own and so belongs to its parent's. Without that rule, a trigger
  // overlapping a solid with a body would report a contact here.
  GameObject& part = engine.CreateGameObject("part", body);
  part.AddBehaviour<BoxCollider>().SetIsTrigger(true);
  StepOnce();
  EXPECT_EQ(world.ContactCount(), 0U);
}

TEST_F(ContactRulesFixture, LayerMatrixIsSymmetricAndChecked) {
  world.SetLayerCollision(2, 9, false);
  EXPECT_FALSE(world.LayersCollide(2, 9));
  EXPECT_FALSE(world.LayersCollide(9, 2));
  EXPECT_TRUE(world.LayersCollide(2, 2));
  // Layers run from 0 to 31. Asking about one outside that range answers false, whereas setting
  // one throws.
  EXPECT_FALSE(world.LayersCollide(-1, 2));
  EXPECT_FALSE(world.LayersCollide(2, 32));
  // Set with the arguments swapped, to show that either order changes the same entry.
  world.SetLayerCollision(9, 2, true);
  EXPECT_TRUE(world.LayersCollide(2, 9));
  EXPECT_THROW(world.SetLayerCollision(0, 32, false), std::out_of_range);
}

TEST_F(ContactRulesFixture, TurningTheLayerMatrixOffEndsTheContactAtTheNextStep) {
  Zone("zone", Vec3(0.0f));
  GameObject& item = Item("item", Vec3(0.0f));
  item.SetLayer(5);
  StepOnce();
  Take();
  // Changing the matrix sends nothing by itself; the open contact is closed by the next step.
  world.SetLayerCollision(0, 5, false);
  EXPECT_TRUE(Take().empty());
  StepOnce();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone:TriggerExit:item", "item:TriggerExit:zone"}));
}

TEST_F(ContactRulesFixture, CollisionRecordsNameTheOtherSide) {
  GameObject& wall = MakeObject("wall", Vec3(0.0f));
  auto& wallBox = wall.AddBehaviour<BoxCollider>();
  struct Keeper : Behaviour, ICollisionListener {
    // Holds copies of the records beyond the callback, which lets the end of the test look at one
    // after the ball is gone.
    std::vector<Collision> seen;
    void OnCollisionEnter(const Collision& collision) override { seen.push_back(collision); }
  };
  auto& wallKeeper = wall.AddBehaviour<Keeper>();
  GameObject& ball = MakeObject("ball", Vec3(0.7f, 0.0f, 0.0f));
  auto& ballSphere = ball.AddBehaviour<SphereCollider>();
  auto& ballBody = ball.AddBehaviour<RigidBody>();
  auto& ballKeeper = ball.AddBehaviour<Keeper>();
  StepOnce();

  ASSERT_EQ(wallKeeper.seen.size(), 1U);
  // Each record is written from its receiver's point of view: collider, rigidBody and gameObject
  // name the other side, thisCollider the receiver's own.
  EXPECT_EQ(wallKeeper.seen[0].collider.Get(), &ballSphere);
  EXPECT_EQ(wallKeeper.seen[0].rigidBody.Get(), &ballBody);
  EXPECT_EQ(wallKeeper.seen[0].gameObject.Get(), &ball);
  EXPECT_EQ(wallKeeper.seen[0].thisCollider.Get(), &wallBox);
  ASSERT_EQ(ballKeeper.seen.size(), 1U);
  EXPECT_EQ(ballKeeper.seen[0].collider.Get(), &wallBox);
  EXPECT_FALSE(ballKeeper.seen[0].rigidBody) << "the wall is static";

  engine.Destroy(ball);
  StepOnce();
  EXPECT_FALSE(wallKeeper.seen[0].collider) << "a kept record reads none once the other side is gone";
}

// The step re-reads only colliders whose transforms changed: one carried by a
// moving parent (the parent itself has no collider) must still be followed.
TEST_F(ContactRulesFixture, AColliderCarriedByAMovingParentEntersAndLeavesAZone) {
  Zone("zone", Vec3(5.0f, 0.0f, 0.0f));
  GameObject& cart = MakeObject("cart", Vec3(0.0f));
  // The only body in this hierarchy sits on the cart, while the collider and the recorder sit on
  // the load.
  cart.AddBehaviour<RigidBody>().SetIsKinematic(true);
  GameObject& load = engine.CreateGameObject("load", cart);
  load.AddBehaviour<SphereCollider>().SetRadius(0.25f);
  load.AddBehaviour<testing::ContactRecorder>(&journal);
  StepOnce();
  EXPECT_TRUE(Take().empty());

  cart.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
  StepOnce();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone:TriggerEnter:load", "load:TriggerEnter:zone"}));
  // Nothing moved since the last step, so no collider needs re-reading, yet the open contact must
  // still report a stay.
  StepOnce();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone:TriggerStay:load", "load:TriggerStay:zone"}));
  // Puts the load 4 units from the zone's centre, well clear of it.
  cart.GetTransform().SetPosition(Vec3(9.0f, 0.0f, 0.0f));
  StepOnce();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone:TriggerExit:load", "load:TriggerExit:zone"}));
}

}  // namespace
}  // namespace platform
