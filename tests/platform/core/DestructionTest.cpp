/*
 * Checks what goes, and in which order, when objects are destroyed. Engine::Destroy only queues an
 * object; the next Step tears it down together with its children. The tests build objects, step
 * once so that they are running, queue some of them and step again. They then compare the hooks
 * written to the shared journal, or the lists of roots and children, with what should be left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingBehaviour.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

using testing::RecordingBehaviour;

// Keeps journal order and cuts each entry at its first colon, so "r7:destroyed" gives "r7". An
// object name that contains a colon would be cut short.
std::vector<std::string> Destroyed(const std::vector<std::string>& journal) {
  std::vector<std::string> kept;
  for (const auto& entry : journal) {
    if (entry.ends_with(":destroyed")) kept.push_back(entry.substr(0, entry.find(':')));
  }
  return kept;
}

// Reads the objects themselves, so every pointer in the span must be non-null and still alive.
std::vector<std::string> NamesOf(std::span<GameObject* const> objects) {
  std::vector<std::string> names;
  for (const GameObject* object : objects) names.push_back(object->Name());
  return names;
}

// Objects made by the fixture record their hooks under their names.
class DestructionTest : public ::testing::Test {
 protected:
  // Without a parent the object becomes a root of the fixture's scene. The behaviour gets the same
  // name as the object, so journal entries can be matched to objects.
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject& object =
        parent != nullptr ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name, &scene);
    object.AddBehaviour<RecordingBehaviour>(&journal, name);
    return object;
  }

  // Declared before the engine and so destroyed after it: behaviours hold a pointer to this
  // vector, and it must outlive them.
  std::vector<std::string> journal;
  Engine engine;
  // Initialised by a call on engine, so it has to stay below it.
  Scene& scene = engine.CreateScene("Scenes/Test");
};

TEST_F(DestructionTest, ManyRootsGoInTheOrderTheyWereDestroyedAndTheRestKeepTheirOrder) {
  std::vector<GameObject*> roots;
  for (int i = 0; i < 10; ++i) roots.push_back(&Make("r" + std::to_string(i)));
  engine.Step();
  // The indices neither rise nor fall steadily, so r7, r2, r5, r0 can only come from the order of
  // the calls. The six survivors must also keep their places, which filling a gap with the last
  // root would break.
  for (const int i : {7, 2, 5, 0}) engine.Destroy(*roots[static_cast<std::size_t>(i)]);
  engine.Step();

  EXPECT_EQ(Destroyed(journal), (std::vector<std::string>{"r7", "r2", "r5", "r0"}));
  EXPECT_EQ(NamesOf(scene.RootObjects()), (std::vector<std::string>{"r1", "r3", "r4", "r6", "r8", "r9"}));
}

TEST_F(DestructionTest, ARootQueuedUnderAnotherGoesOnceWithIt) {
  GameObject& top = Make("top");
  GameObject& middle = Make("middle", &top);
  GameObject& bottom = Make("bottom", &middle);
  Make("other", &top);
  engine.Step();
  // The lowest object is queued first and the middle one last, yet both lie under top, so neither
  // may go separately or twice.
  engine.Destroy(bottom);
  engine.Destroy(top);
  engine.Destroy(middle);
  engine.Step();

  // Parents come before their children, and a branch is finished before the next one: bottom,
  // under middle, precedes other, the second child of top.
  EXPECT_EQ(Destroyed(journal), (std::vector<std::string>{"top", "middle", "bottom", "other"}));
  EXPECT_TRUE(scene.RootObjects().empty());
  EXPECT_EQ(engine.ObjectCount(), 0U);
}

TEST_F(DestructionTest, SiblingsDestroyedTogetherLeaveTheirLiveParentWithTheRestInOrder) {
  GameObject& parent = Make("parent");
  std::vector<GameObject*> children;
  for (int i = 0; i < 6; ++i) children.push_back(&Make("c" + std::to_string(i), &parent));
  engine.Step();
  // One child from further back, then two neighbours in reverse, so removal has to cope with gaps
  // in different places while c2, c3 and c5 keep their order.
  engine.Destroy(*children[4]);
  engine.Destroy(*children[1]);
  engine.Destroy(*children[0]);
  engine.Step();

  EXPECT_EQ(NamesOf(parent.Children()), (std::vector<std::string>{"c2", "c3", "c5"}));
  EXPECT_EQ(Destroyed(journal), (std::vector<std::string>{"c4", "c1", "c0"}));
}

TEST_F(DestructionTest, ARootReparentedUnderALiveObjectAfterDestroyGoesOnItsOwn) {
  GameObject& doomed = Make("doomed");
  GameObject& keeper = Make("keeper");
  engine.Step();
  engine.Destroy(doomed);
  // The move happens between the request and the teardown. The request still stands, and the new
  // parent neither keeps the object nor is destroyed with it.
  doomed.SetParent(&keeper);
  engine.Step();

  EXPECT_TRUE(keeper.Children().empty());
  EXPECT_EQ(Destroyed(journal), (std::vector<std::string>{"doomed"}));
}

// Makes a child with a behaviour under its own object while that object is being torn down.
class MakesChildWhenDestroyed : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;

 protected:
  // Runs in the middle of a teardown, when the object can still be reached and can still take a
  // child.
  void OnDestroyed() override {
    GameObject& child = GetGameObject().GetEngine().CreateGameObject("late", GetGameObject());
    child.AddBehaviour<RecordingBehaviour>(journal, "late");
  }
};

TEST_F(DestructionTest, AnObjectMadeUnderADoomedOneByItsHooksGoesWithItAndLeavesNoTrace) {
  GameObject& doomed = Make("doomed");
  // The pointer is set after the behaviour is added, which is early enough because only
  // OnDestroyed reads it.
  doomed.AddBehaviour<MakesChildWhenDestroyed>().journal = &journal;
  engine.Step();
  engine.Destroy(doomed);
  engine.Step();
  // The engine must not run or start what was freed.
  engine.RunFrames(2);

  // A count of zero covers the late child as well as its parent.
  EXPECT_EQ(engine.ObjectCount(), 0U);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:started"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:update"), 0);
}

TEST_F(DestructionTest, WhatOnDestroyedDestroysGoesInTheSameFrame) {
  GameObject& first = Make("first");
  GameObject& second = Make("second");
  struct DestroysAnother : Behaviour {
    GameObject* target = nullptr;
    // Queues another object while the engine is already working through its destructions.
    void OnDestroyed() override { GetGameObject().GetEngine().Destroy(*target); }
  };
  first.AddBehaviour<DestroysAnother>().target = &second;
  engine.Step();
  engine.Destroy(first);
  engine.Step();

  // A single Step followed the request for first, so second, queued during that Step, was handled
  // before it ended.
  EXPECT_EQ(Destroyed(journal), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(scene.RootObjects().empty());
}

}  // namespace
}  // namespace platform
