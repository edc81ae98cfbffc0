/*
 * Checks the typed events through which game code sends and hears messages. The static assertions
 * fix the argument types at compile time, and the first test compares the descriptions from
 * GameEvents::All with the key table, row by row. The remaining tests send real broadcasts through
 * an events service: each typed event adds listeners to the service under its key, and a broadcast
 * reaches the listeners of that key alone.
 */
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
    std::is_same_v<decltype(GameEvents::UI_UpdateTaskProgress), const GameEvent<const IGameTask*, int, bool>>);
// Each event object is declared const, and decltype keeps that, so the const belongs to the
// compared type.
static_assert(std::is_same_v<decltype(GameEvents::GameTask_UpdateBuildTask), const GameEvent<platform::GameObject*>>);
static_assert(std::is_same_v<decltype(GameEvents::GameTask_UpdateUpgradeBuildingTask),
                             const GameEvent<platform::GameObject*, int>>);
static_assert(
    std::is_same_v<decltype(GameEvents::GameTask_UpdateCollectResourceTask), const GameEvent<brevix::BXTag, int>>);
static_assert(
    std::is_same_v<decltype(GameEvents::GameTask_UpdateSellResourceTask), const GameEvent<brevix::BXTag, int>>);
static_assert(std::is_same_v<decltype(GameEvents::GameTask_UpdateUpgradeBackpackTask), const GameEvent<int>>);
static_assert(
    std::is_same_v<decltype(GameEvents::GameTask_UpdateUpgradeCraftToolTask), const GameEvent<brevix::BXTag, int>>);
static_assert(std::is_same_v<decltype(GameEvents::Other_Next_Level), const GameEvent<>>);

// The key is compared by address and not owned. The argument names view string literals, which
// live as long as the program.
struct ExpectedSignature {
  const brevix::BXEvent* key;
  std::vector<std::string_view> arguments;
};

TEST(GameEvents, DescribeEveryEventKeyInTableOrderWithItsArguments) {
  const std::vector<ExpectedSignature> expected{
      {&BXEvents::UI_ShowResourceConversionPopup, {}},
      {&BXEvents::UI_ShowUpgradePlayerPopup, {}},
      {&BXEvents::UI_UpdateTaskProgress, {"task", "progress", "isNewTask"}},
      {&BXEvents::UI_CloseTaskPopup, {}},
      {&BXEvents::UI_ClickTaskPopup, {}},
      {&BXEvents::GameTask_UpdateCollectResourceTask, {"resourceTag", "amount"}},
      {&BXEvents::GameTask_UpdateBuildTask, {"building"}},
      {&BXEvents::GameTask_UpdateUpgradeBuildingTask, {"building", "level"}},
      {&BXEvents::GameTask_UpdateSellResourceTask, {"resourceTag", "count"}},
      {&BXEvents::GameTask_UpdateUpgradeBackpackTask, {"level"}},
      {&BXEvents::GameTask_UpdateUpgradeCraftToolTask, {"toolTag", "level"}},
      {&BXEvents::Other_Next_Level, {}},
  };
  const auto all = GameEvents::All();
  const auto rows = BXEvents::Rows();
  // Both sizes are asserted before the loop because it indexes all three lists with the same i; a
  // shorter list would otherwise be read past its end.
  ASSERT_EQ(all.size(), expected.size());
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].key->Name());
    EXPECT_EQ(all[i].key, expected[i].key);
    EXPECT_EQ(all[i].key, rows[i]);
    // The described names are copied into a vector so that the comparison goes by content and
    // order.
    EXPECT_EQ(std::vector<std::string_view>(all[i].argumentNames.begin(), all[i].argumentNames.end()),
              expected[i].arguments);
  }
}

// GoogleTest builds a new fixture for each test, so listeners left in the service by one test are
// not heard in another.
class GameEventMessaging : public ::testing::Test {
 protected:
  brevix::BXEventsService events;
};

TEST_F(GameEventMessaging, ABroadcastReachesItsListenerWithTheKeyAndArguments) {
  std::vector<std::string> heard;
  GameEvents::GameTask_UpdateSellResourceTask.AddListener(
      events, [&](const brevix::BXEvent& key, const brevix::BXTag& tag, const int& count) {
        heard.push_back(key.Name() + " " + tag.Name() + " " + std::to_string(count));
      });
  GameEvents::GameTask_UpdateSellResourceTask.Broadcast(events, BXTags::Resource_Rock, 4);
  // This event carries the same argument types as the one listened to, so only the key tells them
  // apart. Had it got through, heard would hold a second entry ending in 9.
  GameEvents::GameTask_UpdateCollectResourceTask.Broadcast(events, BXTags::Resource_Rock, 9);
  EXPECT_EQ(heard, std::vector<std::string>{"GameTask/UpdateSellResourceTask Resource/Rock 4"});
}

TEST_F(GameEventMessaging, AListenerRegisteredOnTheKeyWithOtherTypesIsRefused) {
  // Registering straight on the service bypasses the typed event, so a listener for a lone int is
  // accepted here. The mismatch with the tag and int being sent surfaces at the broadcast, which
  // throws.
  events.AddListener<int>(BXEvents::GameTask_UpdateUpgradeCraftToolTask, [](const brevix::BXEvent&, const int&) {});
  EXPECT_THROW(GameEvents::GameTask_UpdateUpgradeCraftToolTask.Broadcast(events, BXTags::CraftTool_Axe, 2),
               brevix::BXBroadcastException);
}

TEST_F(GameEventMessaging, AScopedListenerStopsHearingWhenDropped) {
  int calls = 0;
  {
    // The subscription owns the registration, so it has to be kept in a variable. Leaving the
    // block destroys it: the broadcast inside counts, the one after does not, and calls ends at 1.
    const platform::Subscription subscription =
        GameEvents::Other_Next_Level.AddScopedListener(events, [&](const brevix::BXEvent&) { ++calls; });
    GameEvents::Other_Next_Level.Broadcast(events);
  }
  GameEvents::Other_Next_Level.Broadcast(events);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameEventMessaging, RemovingAListenerStopsIt) {
  int lastLevel = -1;
  // The callback is stored so that the same object can be handed to both AddListener and
  // RemoveListener. Level 1 arrives while it is registered; level 2 is sent after removal and must
  // not overwrite it.
  const GameEvent<int>::Callback callback = [&](const brevix::BXEvent&, const int& level) { lastLevel = level; };
  GameEvents::GameTask_UpdateUpgradeBackpackTask.AddListener(events, callback);
  GameEvents::GameTask_UpdateUpgradeBackpackTask.Broadcast(events, 1);
  GameEvents::GameTask_UpdateUpgradeBackpackTask.RemoveListener(events, callback);
  GameEvents::GameTask_UpdateUpgradeBackpackTask.Broadcast(events, 2);
  EXPECT_EQ(lastLevel, 1);
}

}  // namespace
}  // namespace game
