#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/events/BXEventsService.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXEvents.h"
#include "game/data/generated/BXTags.h"

namespace game {
namespace {

// The argument types senders and listeners are held to.
static_assert(
    std::is_same_v<decltype(GameEvents::UI__UpdateTaskProgress), const GameEvent<const IGameTask*, int, bool>>);
static_assert(std::is_same_v<decltype(GameEvents::GameTask__UpdateBuildTask), const GameEvent<platform::GameObject*>>);
static_assert(std::is_same_v<decltype(GameEvents::GameTask__UpdateUpgradeBuildingTask),
                             const GameEvent<platform::GameObject*, int>>);
static_assert(
    std::is_same_v<decltype(GameEvents::GameTask__UpdateCollectResourceTask), const GameEvent<brevix::BXTag, int>>);
static_assert(
    std::is_same_v<decltype(GameEvents::GameTask__UpdateSellResourceTask), const GameEvent<brevix::BXTag, int>>);
static_assert(std::is_same_v<decltype(GameEvents::GameTask__UpdateUpgradeBackpackTask), const GameEvent<int>>);
static_assert(
    std::is_same_v<decltype(GameEvents::GameTask__UpdateUpgradeCraftToolTask), const GameEvent<brevix::BXTag, int>>);
static_assert(std::is_same_v<decltype(GameEvents::Other__Next_Level), const GameEvent<>>);

struct ExpectedSignature {
  const brevix::BXEvent* key;
  std::vector<std::string_view> arguments;
};

TEST(GameEvents, DescribeEveryEventKeyInTableOrderWithItsArguments) {
  const std::vector<ExpectedSignature> expected{
      {&BXEvents::UI__ShowResourceConversionPopup, {}},
      {&BXEvents::UI__ShowUpgradePlayerPopup, {}},
      {&BXEvents::UI__UpdateTaskProgress, {"task", "progress", "isNewTask"}},
      {&BXEvents::UI__CloseTaskPopup, {}},
      {&BXEvents::UI__ClickTaskPopup, {}},
      {&BXEvents::GameTask__UpdateCollectResourceTask, {"resourceTag", "amount"}},
      {&BXEvents::GameTask__UpdateBuildTask, {"building"}},
      {&BXEvents::GameTask__UpdateUpgradeBuildingTask, {"building", "level"}},
      {&BXEvents::GameTask__UpdateSellResourceTask, {"resourceTag", "count"}},
      {&BXEvents::GameTask__UpdateUpgradeBackpackTask, {"level"}},
      {&BXEvents::GameTask__UpdateUpgradeCraftToolTask, {"toolTag", "level"}},
      {&BXEvents::Other__Next_Level, {}},
  };
  const auto all = GameEvents::All();
  const auto rows = BXEvents::Rows();
  ASSERT_EQ(all.size(), expected.size());
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].key->Name());
    EXPECT_EQ(all[i].key, expected[i].key);
    EXPECT_EQ(all[i].key, rows[i]);
    EXPECT_EQ(std::vector<std::string_view>(all[i].argumentNames.begin(), all[i].argumentNames.end()),
              expected[i].arguments);
  }
}

class GameEventMessaging : public ::testing::Test {
 protected:
  brevix::BXEventsService events;
};

TEST_F(GameEventMessaging, ABroadcastReachesItsListenerWithTheKeyAndArguments) {
  std::vector<std::string> heard;
  GameEvents::GameTask__UpdateSellResourceTask.AddListener(
      events, [&](const brevix::BXEvent& key, const brevix::BXTag& tag, const int& count) {
        heard.push_back(key.Name() + " " + tag.Name() + " " + std::to_string(count));
      });
  GameEvents::GameTask__UpdateSellResourceTask.Broadcast(events, BXTags::Resource__Rock, 4);
  GameEvents::GameTask__UpdateCollectResourceTask.Broadcast(events, BXTags::Resource__Rock, 9);
  EXPECT_EQ(heard, std::vector<std::string>{"GameTask/UpdateSellResourceTask Resource/Rock 4"});
}

TEST_F(GameEventMessaging, AListenerRegisteredOnTheKeyWithOtherTypesIsRefused) {
  events.AddListener<int>(BXEvents::GameTask__UpdateUpgradeCraftToolTask, [](const brevix::BXEvent&, const int&) {});
  EXPECT_THROW(GameEvents::GameTask__UpdateUpgradeCraftToolTask.Broadcast(events, BXTags::CraftTool__Axe, 2),
               brevix::BXBroadcastException);
}

TEST_F(GameEventMessaging, AScopedListenerStopsHearingWhenDropped) {
  int calls = 0;
  {
    const platform::Subscription subscription =
        GameEvents::Other__Next_Level.AddScopedListener(events, [&](const brevix::BXEvent&) { ++calls; });
    GameEvents::Other__Next_Level.Broadcast(events);
  }
  GameEvents::Other__Next_Level.Broadcast(events);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameEventMessaging, RemovingAListenerStopsIt) {
  int lastLevel = -1;
  const GameEvent<int>::Callback callback = [&](const brevix::BXEvent&, const int& level) { lastLevel = level; };
  GameEvents::GameTask__UpdateUpgradeBackpackTask.AddListener(events, callback);
  GameEvents::GameTask__UpdateUpgradeBackpackTask.Broadcast(events, 1);
  GameEvents::GameTask__UpdateUpgradeBackpackTask.RemoveListener(events, callback);
  GameEvents::GameTask__UpdateUpgradeBackpackTask.Broadcast(events, 2);
  EXPECT_EQ(lastLevel, 1);
}

}  // namespace
}  // namespace game
