/*
 * Checks cloning of object trees and the weak references between objects. Instantiate copies a
 * tree with the registered fields of its behaviours, and a reference that points into the tree is
 * redirected to the matching copy, while one that points outside is kept. The later tests cover
 * parenting, behaviours without registration, references to destroyed objects and instance ids.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"

namespace platform::testing {

struct Waypoint {
  ObjRef<GameObject> target;
  float weight = 0.0f;
  static const Registered registration_;
};
const Registered Waypoint::registration_ = Reflect<Waypoint>("InstantiateTest.Waypoint")
                                               .Field("target", &Waypoint::target)
                                               .Field("weight", &Waypoint::weight)
                                               .Register();

// Holds references in the forms a clone has to handle: to an object, to another behaviour, and
// inside records stored in a vector.
class Linker : public Behaviour {
 public:
  ObjRef<GameObject> inside;
  ObjRef<GameObject> outside;
  ObjRef<Linker> sibling;
  std::vector<Waypoint> waypoints;
  int count = 0;
  int createdCalls = 0;
  int* injected = nullptr;

 protected:
  // The counter is not a registered field, so a clone starts from zero and shows only its own
  // calls.
  void OnCreated() override { ++createdCalls; }

 private:
  static const Registered registration_;
};
// createdCalls and injected are left out of the list, which is what lets the first test see that
// unregistered members are not copied.
const Registered Linker::registration_ = Reflect<Linker>("InstantiateTest.Linker")
                                             .Base<Behaviour>()
                                             .Field("inside", &Linker::inside)
                                             .Field("outside", &Linker::outside)
                                             .Field("sibling", &Linker::sibling)
                                             .Field("waypoints", &Linker::waypoints)
                                             .Field("count", &Linker::count)
                                             .Register();

class Unregistered : public Behaviour {};

TEST(InstantiateTest, CloneRemapsReferencesInsideTheTree) {
  Engine engine;
  GameObject& outsideObject = engine.CreateGameObject("outside");
  GameObject& root = engine.CreateGameObject("root");
  GameObject& child = engine.CreateGameObject("child", root);
  child.SetLayer(5);
  // Switched off before its Linker is added, so the copied child is inactive too and its OnCreated
  // has not run.
  child.SetActive(false);
  child.GetTransform().SetLocalPosition({1, 2, 3});
  auto& rootLinker = root.AddBehaviour<Linker>();
  auto& childLinker = child.AddBehaviour<Linker>();
  rootLinker.inside = &child;
  rootLinker.outside = &outsideObject;
  rootLinker.sibling = &childLinker;
  // One record points into the tree and one out of it, so the choice to redirect must be made for
  // each reference, even within the same vector.
  rootLinker.waypoints = {{&child, 0.5f}, {&outsideObject, 2.0f}};
  rootLinker.count = 7;
  // Gives the original a non-null pointer; otherwise a null in the copy would prove nothing.
  int marker = 0;
  rootLinker.injected = &marker;

  // The given position applies to the root of the copy only; the child keeps its local (1, 2, 3).
  GameObject& copy = Instantiate(root, Vec3{5, 0, 0}, IdentityRotation());

  // An ASSERT ends the test here if the child is missing, before the index below goes out of
  // range.
  ASSERT_EQ(copy.Children().size(), 1u);
  GameObject& childCopy = *copy.Children()[0];
  auto* linkerCopy = copy.GetBehaviour<Linker>();
  ASSERT_NE(linkerCopy, nullptr);
  EXPECT_NE(linkerCopy, &rootLinker);
  EXPECT_EQ(linkerCopy->inside.Get(), &childCopy);
  EXPECT_EQ(linkerCopy->outside.Get(), &outsideObject);
  // The expected behaviour is the one on the copied child, not childLinker on the original.
  EXPECT_EQ(linkerCopy->sibling.Get(), childCopy.GetBehaviour<Linker>());
  ASSERT_EQ(linkerCopy->waypoints.size(), 2u);
  EXPECT_EQ(linkerCopy->waypoints[0].target.Get(), &childCopy);
  EXPECT_EQ(linkerCopy->waypoints[1].target.Get(), &outsideObject);
  EXPECT_FLOAT_EQ(linkerCopy->waypoints[0].weight, 0.5f);
  EXPECT_EQ(linkerCopy->count, 7);
  EXPECT_EQ(linkerCopy->injected, nullptr) << "only authored fields are copied";
  EXPECT_EQ(linkerCopy->createdCalls, 1);
  EXPECT_EQ(childCopy.GetBehaviour<Linker>()->createdCalls, 0) << "inactive objects are created when activated";
  EXPECT_EQ(childCopy.Layer(), 5);
  EXPECT_FALSE(childCopy.ActiveSelf());
  EXPECT_EQ(childCopy.GetTransform().LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.GetTransform().Position(), (Vec3{5, 0, 0}));
  EXPECT_NE(copy.InstanceId(), root.InstanceId());
}

TEST(InstantiateTest, CloneUnderAParentKeepsTheLocalPose) {
  Engine engine;
  GameObject& parent = engine.CreateGameObject("parent");
  parent.GetTransform().SetPosition({0, 10, 0});
  GameObject& original = engine.CreateGameObject("original");
  original.GetTransform().SetPosition({1, 0, 0});
  // The original's (1, 0, 0) is taken as local to the parent at (0, 10, 0), which puts the copy at
  // (1, 10, 0) in the world.
  GameObject& copy = Instantiate(original, &parent);
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_EQ(copy.GetTransform().Position(), (Vec3{1, 10, 0}));
  // With true the world position is kept instead, so the copy stays at (1, 0, 0) although its
  // parent is 10 higher.
  GameObject& worldCopy = Instantiate(original, &parent, true);
  EXPECT_EQ(worldCopy.GetTransform().Position(), (Vec3{1, 0, 0}));
}

TEST(InstantiateTest, UnregisteredBehaviourCannotBeCloned) {
  Engine engine;
  GameObject& original = engine.CreateGameObject("original");
  original.AddBehaviour<Unregistered>();
  EXPECT_THROW(Instantiate(original), std::logic_error);
}

TEST(ObjRefTest, ReadsNoneOnceDestroyed) {
  Engine engine;
  GameObject& object = engine.CreateGameObject("o");
  ObjRef<GameObject> ref(object);
  // Copied while the object is alive, to show that every reference notices the destruction, not
  // just the first one.
  ObjRef<GameObject> copy = ref;
  EXPECT_EQ(ref.Get(), &object);
  engine.Destroy(object);
  // Destroy only queues the object; the references are checked after the Step that removes it.
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(ObjRef<GameObject>(), nullptr);
}

TEST(ObjRefTest, InstanceIdsAreNeverReused) {
  Engine engine;
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 3; ++i) {
    GameObject& object = engine.CreateGameObject("o");
    ids.push_back(object.InstanceId());
    engine.Destroy(object);
    // Each object is fully gone before the next is made, so an engine that recycled ids would be
    // likely to repeat one here. The ids must rise strictly, not merely differ.
    engine.Step();
  }
  EXPECT_LT(ids[0], ids[1]);
  EXPECT_LT(ids[1], ids[2]);
}

}  // namespace platform::testing
