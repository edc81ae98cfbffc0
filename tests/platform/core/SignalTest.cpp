#include <gtest/gtest.h>

#include "platform/core/Signal.h"

namespace platform {
namespace {

TEST(SignalTest, ListenersRunInOrderAndLeaveWithTheirSubscription) {
  Signal<int> signal;
  std::vector<std::string> heard;
  auto first = signal.Subscribe([&](int v) { heard.push_back("first " + std::to_string(v)); });
  {
    auto second = signal.Subscribe([&](int v) { heard.push_back("second " + std::to_string(v)); });
    signal.Raise(1);
  }
  signal.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
}

TEST(SignalTest, ARaiseWalksTheListAsItWasWhenItBegan) {
  Signal<> signal;
  std::vector<std::string> heard;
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
  EXPECT_NO_THROW(subscription.Reset());
}

}  // namespace
}  // namespace platform
