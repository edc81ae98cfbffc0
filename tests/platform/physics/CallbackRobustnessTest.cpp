/*
 * Runs a physics world through steps in which contact callbacks destroy, disable, deactivate or
 * move the very objects being reported, then checks what was heard. ContactRecorder writes each
 * callback to the shared journal and runs a reaction in the middle of delivery; StepOnce produces
 * the events and Take hands over what was written since it was last called. The fixed scenarios
 * compare whole journals, so order counts as well as content. The random one checks only that each
 * listener's sequence about each other object is well formed.
 */
#include <map>
#include <random>
#include <set>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

class CallbackRobustnessTest : public testing::PhysicsFixture {
 protected:
  // The echo is a process-wide switch, so TearDown has to turn it back on for the tests that run
  // afterwards.
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(CallbackRobustnessTest, DestroyingTheOtherObjectOnEnterIsSafe) {
  GameObject& zone = MakeObject("zone", Vec3(0.0f));
  zone.AddBehaviour<BoxCollider>().SetIsTrigger(true);
  // The reaction runs after its entry is written, so the enter is in the journal before the other
  // object is marked for destruction.
  zone.AddBehaviour<testing::ContactRecorder>(&journal, [this](const std::string& callback, Collider& other) {
    if (callback == "TriggerEnter") engine.Destroy(other.GetGameObject());
  });
  Item("first", Vec3(0.2f, 0.0f, 0.0f));
  // Both items overlap the zone in the same step: destroying the first must not cost the zone its
  // enter for the second.
  Item("second", Vec3(-0.2f, 0.0f, 0.0f));
  StepOnce();
  // Objects being destroyed hear nothing more, so only the zone speaks.
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:first", "zone:TriggerEnter:second", "zone:TriggerExit:first",
                             "zone:TriggerExit:second"}));
  // Both exits already came in the step that destroyed the items, so this step has nothing left to
  // report.
  StepOnce();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world.ColliderCount(), 1U);
  EXPECT_EQ(engine.ErrorCount(), 0);
}

TEST_F(CallbackRobustnessTest, DisablingTheOtherColliderInsideACallbackEndsItsContactsAfterThePendingEvents) {
  GameObject& zone = MakeObject("zone", Vec3(0.0f));
  zone.AddBehaviour<BoxCollider>().SetIsTrigger(true);
  zone.AddBehaviour<testing::ContactRecorder>(&journal, [](const std::string& callback, Collider& other) {
    if (callback == "TriggerEnter") other.SetEnabled(false);
  });
  // The zone's reaction disables this collider before the item has been told anything, yet the
  // item's own enter still arrives. The exits follow in the same step.
  Item("item", Vec3(0.2f, 0.0f, 0.0f));
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:item", "item:TriggerEnter:zone", "zone:TriggerExit:item",
                             "item:TriggerExit:zone"}));
  EXPECT_EQ(world.ContactCount(), 0U);
}

TEST_F(CallbackRobustnessTest, DeactivatingItsOwnObjectFromAStayIsSafe) {
  Zone("zone", Vec3(0.0f));
  GameObject& item = MakeObject("item", Vec3(0.2f, 0.0f, 0.0f));
  item.AddBehaviour<SphereCollider>();
  item.AddBehaviour<RigidBody>();
  // The first step gives the two enters. In the second the zone hears its stay, then the item
  // hears its own and switches itself off, so both exits close that same step.
  item.AddBehaviour<testing::ContactRecorder>(&journal, [&item](const std::string& callback, Collider&) {
    if (callback == "TriggerStay") item.SetActive(false);
  });
  StepOnce();
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:item", "item:TriggerEnter:zone", "zone:TriggerStay:item",
                             "item:TriggerStay:zone", "zone:TriggerExit:item", "item:TriggerExit:zone"}));
}

TEST_F(CallbackRobustnessTest, AThrowingListenerIsReportedAndTheOthersStillHear) {
  GameObject& zone = Zone("zone", Vec3(0.0f));
  // Zone already put a recorder on the object, so the thrower sits between two recorders. That is
  // why the zone's enter is expected twice: one entry from before the exception and one from after
  // it.
  struct Thrower : Behaviour, ITriggerListener {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("listener failed"); }
  };
  zone.AddBehaviour<Thrower>();
  zone.AddBehaviour<testing::ContactRecorder>(&journal);
  int subscriberCalls = 0;
  // A subscriber to the world gets one event for the pair, however many listeners the two objects
  // carry.
  Subscription subscription = world.TriggerContacts().Subscribe([&](const ContactEvent&) { ++subscriberCalls; });
  Item("item", Vec3(0.0f));
  StepOnce();
  EXPECT_EQ(engine.ErrorCount(), 1);
  EXPECT_EQ(Take(), (Journal{"zone:TriggerEnter:item", "zone:TriggerEnter:item", "item:TriggerEnter:zone"}));
  EXPECT_EQ(subscriberCalls, 1);
}

TEST_F(CallbackRobustnessTest, ADestroyedListenerHearsNothingMore) {
  GameObject& zone = Zone("zone", Vec3(0.0f));
  Item("item", Vec3(0.0f));
  StepOnce();
  Take();
  // Only the recorder goes. The zone and its collider remain, so the contact continues and the
  // item hears a stay, not an exit.
  engine.Destroy(*zone.GetBehaviour<testing::ContactRecorder>());
  StepOnce();
  EXPECT_EQ(Take(), (Journal{"item:TriggerStay:zone"}));
}

// Many items wander through zones while listeners destroy, disable, re-enable,
// deactivate and move things at random. Nothing may crash, and what every
// listener hears about each other collider must read enter, stays, exit.
TEST_F(CallbackRobustnessTest, RandomMischiefKeepsEverySequenceWellFormed) {
  // The fixed seed lets a failing run be repeated with the same standard library.
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> position(-4.0f, 4.0f);
  // Only 0 to 4 of the twenty values do anything, so about one callback in four makes mischief and
  // contacts also live long enough to report stays.
  std::uniform_int_distribution<int> action(0, 19);
  std::vector<ObjRef<GameObject>> objects;
  std::map<std::pair<std::string, std::string>, std::string> last;  // (listener, other) -> last callback kind
  int faults = 0;

  const auto react = [&](const std::string&, Collider& other) {
    // Exits at the end of a frame can come after some objects were freed.
    const ObjRef<GameObject>& picked = objects[random() % objects.size()];
    if (!picked) return;
    GameObject& victim = *picked;
    switch (action(random)) {
      // This and the next case hit the other side of the current contact. The later ones hit a
      // random object, which may be the listener's own or one in no contact at all.
      case 0: engine.Destroy(other.GetGameObject()); break;
      case 1: other.SetEnabled(false); break;
      case 2: victim.SetActive(!victim.ActiveSelf()); break;
      case 3: victim.GetTransform().SetPosition(Vec3(position(random), 0.0f, position(random))); break;
      case 4:
        if (auto* collider = victim.GetBehaviour<Collider>()) collider->SetEnabled(true);
        break;
      default: break;
    }
  };

  for (int i = 0; i < 6; ++i) {
    GameObject& zone = MakeObject("zone" + std::to_string(i), Vec3(position(random), 0.0f, position(random)));
    zone.AddBehaviour<BoxCollider>().SetIsTrigger(true);
    zone.AddBehaviour<testing::ContactRecorder>(&journal, react);
    objects.emplace_back(zone);
  }
  for (int i = 0; i < 30; ++i) {
    GameObject& item = MakeObject("item" + std::to_string(i), Vec3(position(random), 0.0f, position(random)));
    item.AddBehaviour<SphereCollider>().SetRadius(0.6f);
    item.AddBehaviour<RigidBody>();
    item.AddBehaviour<testing::ContactRecorder>(&journal, react);
    objects.emplace_back(item);
  }

  for (int step = 0; step < 200; ++step) {
    for (auto& object : objects) {
      if (object && random() % 4 == 0) {
        object->GetTransform().SetPosition(Vec3(position(random), 0.0f, position(random)));
      }
    }
    StepOnce();
    std::erase_if(objects, [](const ObjRef<GameObject>& o) { return !o; });
    if (objects.size() < 10) {
      // The step number keeps the name unique. Sequences are tracked by name, so a reused one
      // would inherit the history of a destroyed object.
      GameObject& item = MakeObject("late" + std::to_string(step), Vec3(0.0f));
      item.AddBehaviour<SphereCollider>();
      item.AddBehaviour<RigidBody>();
      item.AddBehaviour<testing::ContactRecorder>(&journal, react);
      objects.emplace_back(item);
    }
    for (const std::string& entry : Take()) {
      // "zone0:TriggerEnter:item3" has its colons at 5 and 18, which gives listener "zone0",
      // callback "TriggerEnter" and other "item3". Object names must therefore hold no colon.
      const auto first = entry.find(':');
      const auto second = entry.rfind(':');
      const std::string listener = entry.substr(0, first);
      const std::string callback = entry.substr(first + 1, second - first - 1);
      const std::string other = entry.substr(second + 1);
      const std::string family = callback.rfind("Trigger", 0) == 0 ? "Trigger" : "Collision";
      const std::string phase = callback.substr(family.size());
      // A pair seen for the first time gets an empty string, which counts as closed. The family is
      // part of the key, so trigger and collision sequences are followed apart.
      std::string& previous = last[{listener + family, other}];
      const bool open = previous == "Enter" || previous == "Stay";
      // An enter needs a closed sequence, while a stay or an exit needs an open one. After an exit
      // a new enter is fine again.
      const bool fine = phase == "Enter" ? !open : open;
      if (!fine) ++faults;
      EXPECT_TRUE(fine) << entry << " after " << (previous.empty() ? "nothing" : previous) << " in step " << step;
      previous = phase;
    }
    // One broken sequence tends to spoil later ones, so the run stops after more than five faults.
    if (faults > 5) break;
  }
  EXPECT_EQ(engine.ErrorCount(), 0);
}

}  // namespace
}  // namespace platform
