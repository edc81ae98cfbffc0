/*
 * Drives BXEventsService by adding, removing and broadcasting typed listeners, and checks which
 * callbacks run, in what order and with which arguments. Listeners append text to the fixture's
 * journal or to a local list, so a comparison covers the order of the calls as well as their
 * number. Small class hierarchies, registered at namespace scope, supply the base class relations
 * that dispatch needs when a derived object is sent to a base class listener. Rejected calls are
 * turned into text by ErrorText, so exception type and message can be compared in one step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/context/BXDebug.h"
#include "framework/core/events/BXEventsService.h"
#include "framework/core/tags/BXTag.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brevix {
namespace {

// The name is changed in the derived constructor, so a listener that holds just an Animal pointer
// can still show which object arrived.
struct Animal {
  virtual ~Animal() = default;
  std::string name = "animal";
};
struct Dog final : Animal {
  Dog() { name = "dog"; }
};
// Neither derives from Animal nor registers, so a Stone pointer has no way to reach an Animal
// listener.
struct Stone {};

// An interface argument, as the game's task records are.
class IGameTask {
 public:
  virtual ~IGameTask() = default;
  [[nodiscard]] virtual int Target() const = 0;
};
class CollectTask final : public IGameTask {
 public:
  [[nodiscard]] int Target() const override { return 10; }
};

// A listener reaches a base class through the bases the classes register.
const platform::Registered animalRegistration = platform::Reflect<Animal>("MessengerTest.Animal").Register();
// Base<Animal>() is what carries a Dog argument to an Animal listener. C++ inheritance alone does
// not, as the Puppy case below shows. At namespace scope the registration runs during static
// initialisation, ahead of the test bodies.
const platform::Registered dogRegistration = platform::Reflect<Dog>("MessengerTest.Dog").Base<Animal>().Register();
const platform::Registered taskRegistration = platform::Reflect<IGameTask>("MessengerTest.IGameTask").Register();
const platform::Registered collectRegistration =
    platform::Reflect<CollectTask>("MessengerTest.CollectTask").Base<IGameTask>().Register();

// Derives from a registered class without registering itself.
struct Puppy final : Animal {};

// The second base sits at another address inside the object, so reading it
// through the first base's address would be wrong.
struct Named {
  virtual ~Named() = default;
  std::string label = "named";
};
struct NamedDog final : Animal, Named {
  NamedDog() { label = "named dog"; }
};
const platform::Registered namedRegistration = platform::Reflect<Named>("MessengerTest.Named").Register();
const platform::Registered namedDogRegistration =
    platform::Reflect<NamedDog>("MessengerTest.NamedDog").Base<Animal>().Base<Named>().Register();

// The recording callbacks capture the fixture itself, so they are valid only while it lives.
// GoogleTest builds a new fixture for each test, so no listener or journal line carries over.
class MessengerTest : public ::testing::Test {
 protected:
  // The text is copied into the lambda, so a temporary may be passed. A test that removes the
  // listener later keeps the returned callback and hands the same one to both calls, because
  // removal looks for a matching callback.
  BXCallback<> Record(const std::string& text) {
    return BXCallback<>([this, text](const BXEvent&) { journal.push_back(text); });
  }
  // Joins text and value without a separator, so the caller's text ends in a space: "int " with 7
  // is recorded as "int 7".
  BXCallback<int> RecordInt(const std::string& text) {
    return BXCallback<int>(
        [this, text](const BXEvent&, int value) { journal.push_back(text + std::to_string(value)); });
  }

  BXEventsService messenger;
  // The id selects the entry in the messenger. The name is what error texts and the event table
  // show.
  const BXEvent open{"11111111-1111-1111-1111-111111111111", "UI/Open"};
  const BXEvent close{"22222222-2222-2222-2222-222222222222", "UI/Close"};
  std::vector<std::string> journal;
};

// The prefix tells which of the two exception types was thrown, so one string comparison checks
// type and message. Any other exception passes through and fails the calling test, and a normal
// return gives "no error".
std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const BXListenerException& error) {
    return std::string("listener: ") + error.what();
  } catch (const BXBroadcastException& error) {
    return std::string("broadcast: ") + error.what();
  }
  return "no error";
}

TEST_F(MessengerTest, ListenersRunInRegistrationOrderWithTheKeyAndTheArguments) {
  messenger.AddListener<BXTag, int>(open, [&](const BXEvent& event, const BXTag& tag, int count) {
    journal.push_back(event.ToString() + " " + tag.ToString() + " " + std::to_string(count));
  });
  // Has to name the same type list as the first listener, since one key holds listeners of one
  // signature.
  messenger.AddListener<BXTag, int>(open, [&](const BXEvent&, const BXTag&, int) { journal.push_back("second"); });
  messenger.Broadcast<BXTag, int>(open, BXTag("t", "Resource/Wood"), 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"UI/Open Resource/Wood 3", "second"}));
}

// Each listener adds 1 only if its arguments are right, so a sum of 3 means that all three ran
// with the values that were sent.
TEST_F(MessengerTest, TheGamesArgumentListsAllDispatch) {
  platform::Engine engine;
  platform::GameObject& player = engine.CreateGameObject("player");
  CollectTask task;
  int calls = 0;
  messenger.AddListener<platform::GameObject*>(open,
                                               [&](const BXEvent&, platform::GameObject* o) { calls += o == &player; });
  messenger.AddListener<platform::GameObject*, int>(
      close, [&](const BXEvent&, platform::GameObject* o, int n) { calls += o == &player && n == 2; });
  const BXEvent taskEvent("33333333-3333-3333-3333-333333333333", "GameTask/Update");
  messenger.AddListener<IGameTask*, int, bool>(
      taskEvent, [&](const BXEvent&, IGameTask* t, int n, bool done) { calls += t->Target() == 10 && n == 4 && done; });
  messenger.Broadcast<platform::GameObject*>(open, &player);
  messenger.Broadcast<platform::GameObject*, int>(close, &player, 2);
  // The explicit type list makes the compiler convert &task to IGameTask* at the call. The types
  // then match exactly, and the registered base of CollectTask plays no part.
  messenger.Broadcast<IGameTask*, int, bool>(taskEvent, &task, 4, true);
  EXPECT_EQ(calls, 3);
}

TEST_F(MessengerTest, SignatureErrorsHaveTheirFixedTexts) {
  // These two listeners fix the signatures that the cases run against: (int) for open and (BXTag,
  // int) for close.
  messenger.AddListener<int>(open, RecordInt("int "));
  messenger.AddListener<BXTag, int>(close, [](const BXEvent&, const BXTag&, int) {});
  // The expected text includes the prefix that ErrorText puts in front, and the name is printed
  // when a case fails.
  struct Case {
    const char* name;
    std::function<void()> action;
    std::string expected;
  };
  // An empty argument list is written as plain BXCallback, without angle brackets. The last case
  // shows that numbers are not converted: long at an (int) entry is a mismatch even on a platform
  // where both have the same size.
  const std::vector<Case> cases{
      {"add () over (int)", [&] { messenger.AddListener(open, Record("none")); },
       "listener: Attempting to add listener with inconsistent signature for event type UI/Open. Current listeners "
       "have type BXCallback<int> and listener being added has type BXCallback"},
      {"add (float) over (int)", [&] { messenger.AddListener<float>(open, [](const BXEvent&, float) {}); },
       "listener: Attempting to add listener with inconsistent signature for event type UI/Open. Current listeners "
       "have type BXCallback<int> and listener being added has type BXCallback<float>"},
      {"remove with another type", [&] { messenger.RemoveListener(open, Record("none")); },
       "listener: Attempting to remove listener with inconsistent signature for event type UI/Open. Current "
       "listeners have type BXCallback<int> and listener being removed has type BXCallback"},
      {"broadcast (int) at (BXTag, int)", [&] { messenger.Broadcast<int>(close, 1); },
       "broadcast: Broadcasting message \"UI/Close\" but listeners have a different signature than the broadcaster."},
      {"broadcast () at (int)", [&] { messenger.Broadcast(open); },
       "broadcast: Broadcasting message \"UI/Open\" but listeners have a different signature than the broadcaster."},
      {"broadcast (long) at (int)", [&] { messenger.Broadcast<long>(open, 1L); },
       "broadcast: Broadcasting message \"UI/Open\" but listeners have a different signature than the broadcaster."},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorText(c.action), c.expected) << c.name;

  // All cases ran on this one messenger, so a single "int 7" proves that the rejected adds and
  // removals left the entry as it was.
  messenger.Broadcast<int>(open, 7);
  EXPECT_EQ(journal, std::vector<std::string>{"int 7"}) << "the (int) listener stays, nothing was added";
}

TEST_F(MessengerTest, ABaseClassListenerTakesADerivedArgument) {
  Dog dog;
  std::vector<std::string> names;
  messenger.AddListener<Animal*>(open, [&](const BXEvent&, Animal* a) { names.push_back(a ? a->name : "null"); });
  messenger.Broadcast<Dog*>(open, &dog);
  // A null Dog pointer arrives as a null Animal pointer. The listener is still called and has to
  // check for null itself.
  messenger.Broadcast<Dog*>(open, nullptr);
  messenger.Broadcast<Animal*>(open, &dog);
  EXPECT_EQ(names, (std::vector<std::string>{"dog", "null", "dog"}));

  std::vector<std::string> keys;
  // Values reach a base class listener too: the BXTag argument arrives as a const BXType reference
  // and still gives its own name.
  messenger.AddListener<BXType>(close, [&](const BXEvent&, const BXType& key) { keys.push_back(key.ToString()); });
  messenger.Broadcast<BXTag>(close, BXTag("t", "Resource/Rock"));
  EXPECT_EQ(keys, std::vector<std::string>{"Resource/Rock"});

  // Searching backwards from position 0 can match only at the start, so this checks the exception
  // type and not the wording. The pointer is null here, and the call is still refused: the types
  // decide, not the value.
  EXPECT_EQ(ErrorText([&] { messenger.Broadcast<Stone*>(open, nullptr); }).rfind("broadcast: ", 0), 0u);
  EXPECT_EQ(ErrorText([&] { messenger.Broadcast<Dog>(open, dog); }).rfind("broadcast: ", 0), 0u)
      << "a value is not a pointer";
  EXPECT_EQ(ErrorText([&] { messenger.Broadcast<const Dog*>(open, &dog); }).rfind("broadcast: ", 0), 0u)
      << "a const object does not reach a listener that may change it";
  Puppy puppy;
  EXPECT_EQ(ErrorText([&] { messenger.Broadcast<Puppy*>(open, &puppy); }).rfind("broadcast: ", 0), 0u)
      << "a class that registers no bases reaches only listeners of its own type";
}

// The label is stored in the Named part and set by NamedDog's constructor, so reading "named dog"
// needs the address of that part. The pointer form goes through open and the value form through
// close, because the two are different signatures.
TEST_F(MessengerTest, ABaseClassListenerGetsTheAddressOfItsOwnPartOfTheObject) {
  NamedDog dog;
  std::vector<std::string> labels;
  messenger.AddListener<Named*>(open, [&](const BXEvent&, Named* n) { labels.push_back(n->label); });
  messenger.AddListener<Named>(close, [&](const BXEvent&, const Named& n) { labels.push_back(n.label); });
  messenger.Broadcast<NamedDog*>(open, &dog);
  messenger.Broadcast<NamedDog>(close, dog);
  EXPECT_EQ(labels, (std::vector<std::string>{"named dog", "named dog"}));
}

TEST_F(MessengerTest, RemoveTakesTheLastOccurrenceAndTheLastRemovalDropsTheEntry) {
  const BXCallback<> a = Record("a");
  const BXCallback<> b = Record("b");
  messenger.AddListener(open, a);
  messenger.AddListener(open, b);
  messenger.AddListener(open, a);
  messenger.Broadcast(open);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"})) << "a listener added twice is called twice";

  journal.clear();
  // The list is a, b, a. Taking the last a leaves a, b, while taking the first would leave b, a
  // and fail the next comparison.
  messenger.RemoveListener(open, a);
  messenger.Broadcast(open);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

  // The signature fits but the callback is not in the list, so nothing happens. The two removals
  // after it empty the entry.
  messenger.RemoveListener(open, Record("never added"));
  messenger.RemoveListener(open, a);
  messenger.RemoveListener(open, b);
  journal.clear();
  // With a () entry still in place this (int) broadcast would throw. The dropped entry took its
  // signature with it, which is also why an (int) listener can be added next.
  EXPECT_NO_THROW(messenger.Broadcast<int>(open, 1)) << "without an entry the event is silently dropped";
  messenger.AddListener<int>(open, RecordInt("new "));
  messenger.Broadcast<int>(open, 2);
  EXPECT_EQ(journal, std::vector<std::string>{"new 2"});
}

// Had the none key stored its listener, the plain broadcast would write to the journal and the
// (int) broadcast would throw. The calls on close show the same silence for a valid key that has
// no listeners.
TEST_F(MessengerTest, NoneKeysAndUnknownEventsAreIgnored) {
  const BXEvent none;
  messenger.AddListener(none, Record("none"));
  messenger.Broadcast(none);
  messenger.Broadcast<int>(none, 1);
  messenger.RemoveListener<int>(none, RecordInt("x"));
  messenger.Broadcast(close);
  messenger.RemoveListener(close, Record("x"));
  EXPECT_TRUE(journal.empty());
}

TEST_F(MessengerTest, KeysWithTheSameIdShareOneEntry) {
  const BXEvent renamed("11111111-1111-1111-1111-111111111111", "Other/Name");
  messenger.AddListener(open, Record("listener"));
  messenger.Broadcast(renamed);
  EXPECT_EQ(journal, std::vector<std::string>{"listener"});
}

// The first broadcast still calls second, although the first listener removes it on the way, and
// skips late. The list is then first, late, so the next broadcast calls those two. It also adds
// late once more, which that walk does not see either.
TEST_F(MessengerTest, ABroadcastWalksTheListAsItWasWhenItBegan) {
  const BXCallback<> late = Record("late");
  BXCallback<> second = Record("second");
  messenger.AddListener(open, BXCallback<>([&](const BXEvent&) {
                          journal.push_back("first");
                          messenger.AddListener(open, late);
                          messenger.RemoveListener(open, second);
                        }));
  messenger.AddListener(open, second);
  messenger.Broadcast(open);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));

  journal.clear();
  messenger.Broadcast(open);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"})) << "the listener added meanwhile runs from now on";
}

// The inner broadcast runs to its end inside the outer listener, and the outer walk then goes on
// with its next listener. The close listener may be added after the lambda is made, because it is
// looked up when the broadcast happens.
TEST_F(MessengerTest, BroadcastsNest) {
  messenger.AddListener(open, BXCallback<>([&](const BXEvent&) {
                          journal.push_back("open begins");
                          messenger.Broadcast<int>(close, 5);
                          journal.push_back("open ends");
                        }));
  messenger.AddListener<int>(close, RecordInt("close "));
  messenger.AddListener(open, Record("open second"));
  messenger.Broadcast(open);
  EXPECT_EQ(journal, (std::vector<std::string>{"open begins", "close 5", "open ends", "open second"}));
}

// The messenger does not swallow the exception or carry on with the rest of the list: "before" has
// run, "after" is never reached.
TEST_F(MessengerTest, AListenerErrorEndsTheBroadcastAndReachesTheBroadcaster) {
  messenger.AddListener(open, Record("before"));
  messenger.AddListener(open, BXCallback<>([](const BXEvent&) { throw std::runtime_error("listener failed"); }));
  messenger.AddListener(open, Record("after"));
  EXPECT_THROW(messenger.Broadcast(open), std::runtime_error);
  EXPECT_EQ(journal, std::vector<std::string>{"before"});
}

TEST_F(MessengerTest, AScopedListenerRemovesItselfAndMayOutliveTheMessenger) {
  {
    // The subscription's destructor removes the listener at the end of this block, so the
    // broadcast of 2 finds no one.
    platform::Subscription subscription = messenger.AddScopedListener<int>(open, RecordInt("scoped "));
    messenger.Broadcast<int>(open, 1);
  }
  messenger.Broadcast<int>(open, 2);
  EXPECT_EQ(journal, std::vector<std::string>{"scoped 1"});

  auto other = std::make_unique<BXEventsService>();
  platform::Subscription outliving = other->AddScopedListener(open, Record("x"));
  // Destroys the messenger while the subscription is still held. Reset must then do nothing
  // instead of reaching into the destroyed object.
  other.reset();
  EXPECT_NO_THROW(outliving.Reset());
}

TEST_F(MessengerTest, AScopedRemovalAfterItsEntryWasEmptiedAndRefilledWithAnotherTypeLeavesTheNewListeners) {
  const BXCallback<int> scoped = RecordInt("scoped ");
  platform::Subscription stale = messenger.AddScopedListener<int>(close, scoped);
  // Empties the entry behind the subscription's back, so that the next line can refill the key
  // with a (float) listener. The stale subscription still stands for an (int) callback.
  messenger.RemoveListener<int>(close, scoped);
  messenger.AddListener<float>(close, [&](const BXEvent&, float value) { journal.push_back(std::to_string(value)); });

  // A plain RemoveListener<int> would throw at a (float) entry. The scoped removal has to stay
  // silent and leave the entry alone.
  EXPECT_NO_THROW(stale.Reset());
  messenger.Broadcast<float>(close, 0.5f);
  EXPECT_EQ(journal, std::vector<std::string>{"0.500000"}) << "the refilled entry keeps its listener";
}

TEST_F(MessengerTest, PrintEventTableLogsEveryEntry) {
  BXDebug::SetDebug(true);
  messenger.AddListener<BXTag, int>(open, [](const BXEvent&, const BXTag&, int) {});
  std::vector<std::string> lines;
  // The log listener captures the local list by reference, so it is removed by its handle before
  // the list goes out of scope. Echo is off just for the printing itself.
  const int handle = platform::Log::AddListener([&](const platform::LogEntry& e) { lines.push_back(e.message); });
  platform::Log::SetEcho(false);
  messenger.PrintEventTable();
  platform::Log::SetEcho(true);
  platform::Log::RemoveListener(handle);
  // One header, one row per key and a closing line break. The row shows the key's name and its
  // listener type.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "\t\t\t=== MESSENGER PrintEventTable ===", "\t\t\tUI/Open\t\tBXCallback<BXTag, int>", "\n"}));
}

}  // namespace
}  // namespace brevix
