/*
 * Pins down how Signal treats its listeners when the list changes, above all in the middle of a
 * raise. Subscribe returns a Subscription that removes its listener when reset or destroyed, while
 * Listen leaves the listener in place until the signal is cleared or goes. The listeners write to
 * a vector, so order, skipped calls and extra calls all show in one comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Signal.h"

namespace platform {
namespace {

TEST(SignalTest, ListenersRunInOrderAndLeaveWithTheirSubscription) {
  Signal<int> signal;
  std::vector<std::string> heard;
  auto first = signal.Subscribe([&](int v) { heard.push_back("first " + std::to_string(v)); });
  {
    // Lives for this block only, so the second raise reaches just the first listener.
    auto second = signal.Subscribe([&](int v) { heard.push_back("second " + std::to_string(v)); });
    signal.Raise(1);
  }
  signal.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
}

TEST(SignalTest, ARaiseWalksTheListAsItWasWhenItBegan) {
  Signal<> signal;
  std::vector<std::string> heard;
  // Declared ahead of the listener that captures them by reference and changes them from inside
  // the raise.
  Subscription late;
  Subscription second;
  auto first = signal.Subscribe([&] {
    heard.push_back("first");
    late = signal.Subscribe([&] { heard.push_back("late"); });
    second.Reset();
  });
  second = signal.Subscribe([&] { heard.push_back("second"); });
  signal.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "added listeners wait, removed ones are skipped";
  heard.clear();
  // With the first listener gone and the second already reset, the next raise reaches "late"
  // alone, which proves it was added for good.
  first.Reset();
  signal.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
}

TEST(SignalTest, ASubscriptionMayOutliveItsSignal) {
  Subscription subscription;
  {
    Signal<> signal;
    subscription = signal.Subscribe([] {});
  }
  // The signal is already destroyed, so the reset must not reach back into it.
  EXPECT_NO_THROW(subscription.Reset());
}

// Listeners stay where they are while a raise runs them, so what a listener
// does to the list takes effect without disturbing the raise under way.
TEST(SignalTest, AListenerMayClearOrDestroyTheSignalItIsCalledFrom) {
  std::vector<std::string> heard;
  {
    Signal<> signal;
    signal.Listen([&] {
      heard.push_back("clears");
      signal.Clear();
    });
    signal.Listen([&] { heard.push_back("cleared away"); });
    signal.Raise();
    // The first raise emptied the list, so this one adds nothing to what was heard.
    signal.Raise();
    EXPECT_EQ(signal.ListenerCount(), 0U);
  }
  EXPECT_EQ(heard, std::vector<std::string>{"clears"});

  heard.clear();
  auto owned = std::make_unique<Signal<>>();
  owned->Listen([&] {
    // Recorded before the reset, because destroying the signal from inside its own listener may
    // also end the life of the captures.
    heard.push_back("destroys");
    owned.reset();
  });
  owned->Listen([&] { heard.push_back("after the signal went"); });
  Signal<>& raised = *owned;
  raised.Raise();
  EXPECT_EQ(heard, std::vector<std::string>{"destroys"});
}

TEST(SignalTest, AListenerRemovedAndAnotherAddedDuringARaiseCountAfterIt) {
  Signal<> signal;
  std::vector<std::string> heard;
  Subscription later;
  Subscription added;
  auto first = signal.Subscribe([&] {
    heard.push_back("first");
    later.Reset();
    // The guard keeps the second raise from replacing the subscription with a new listener.
    if (!added.IsActive()) added = signal.Subscribe([&] { heard.push_back("added"); });
  });
  later = signal.Subscribe([&] { heard.push_back("later"); });
  signal.Raise();
  // "later" has left and "added" has joined: 3 listeners at the most, 2 after the raise. The
  // second raise then hears "first" and "added".
  EXPECT_EQ(signal.ListenerCount(), 2U);
  signal.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
}

}  // namespace
}  // namespace platform
