/*
 * Drives the booted game by broadcasting events and stepping frames, and checks how level 1 is
 * loaded, finished and loaded again, and how two popups open and close. The tests start the game
 * and step until the level is the active scene before they use its services. Reloads go through
 * FinishLevel, which sends the next-level event and waits for the scene to vanish and return.
 * Analytics are read back from the outbox file in the data folder. The reload test runs on a
 * copied asset tree with an extra graph in the level, so handlers left from an earlier load would
 * show as extra answers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "GameFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/scenes/IBXScenesService.h"
#include "framework/ui/service/IBXUIService.h"
#include "game/data/generated/BXButtons.h"
#include "game/data/generated/BXEvents.h"
#include "game/data/generated/BXScenes.h"
#include "game/data/generated/BXScreens.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveKeys.h"
#include "game/services/SaveService.h"
#include "platform/assets/AssetStore.h"
#include "platform/services/Outbox.h"

namespace game::testing {
namespace {

constexpr const char* kLevel = "scenes/Levels/Level 1.json";

// Name and id of both events are repeated in the graph JSON that AssetsWithAProbeInTheLevel
// writes. Change them in both places, or the graph and the test no longer mean the same event.
const brevix::BXEvent kProbe{"3f0e8a52-7c41-4d5e-9a1b-000000000001", "Test/Probe"};
const brevix::BXEvent kAnswer{"3f0e8a52-7c41-4d5e-9a1b-000000000002", "Test/Answer"};

// Reads through stream buffer iterators, which keep whitespace and line breaks. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LevelFlowTest : public GameFixture {
 protected:
  brevix::BXContainer& Container() { return *brevix::BXContextRoot::Container(); }
  brevix::IBXEventsService& Events() { return *Container().Resolve<brevix::IBXEventsService>(); }

  // Compares by path, so it holds for whichever instance of the level is active; false while no
  // scene is.
  [[nodiscard]] bool LevelIsActive() {
    const platform::Scene* active = Engine().ActiveScene();
    return active != nullptr && active->Path() == kLevel;
  }

  // The portal: "Other/Next Level" every frame for `frames` frames, then the
  // frames until the level is loaded and active again; the frames that took, or -1.
  int FinishLevel(int frames = 40) {
    // The level must go before it comes back: a scene made again may reuse the old one's address.
    bool unloaded = false;
    // The unload, and even the reload, can happen while the event is still being sent, so it is
    // watched for here too. Looking only afterwards could miss it and wait for a second unload
    // that never comes.
    for (int i = 0; i < frames; ++i) {
      Events().Broadcast<>(BXEvents::Other_Next_Level);
      Engine().Step();
      unloaded = unloaded || Engine().FindSceneByPath(kLevel) == nullptr;
    }
    // The count returned covers this wait alone, not the broadcast frames before it.
    return StepUntil([&] {
      unloaded = unloaded || Engine().FindSceneByPath(kLevel) == nullptr;
      return unloaded && Engine().FindSceneByPath(kLevel) != nullptr && LevelIsActive();
    });
  }

  // Technical events with this step name that reached AppsFlyer (one outbox line each).
  [[nodiscard]] int OutboxCount(const std::string& step) {
    std::ifstream outbox(dataFolder / platform::Outbox::kFileName);
    int count = 0;
    for (std::string line; std::getline(outbox, line);) {
      // Both texts must be in the same line. `step` matches anywhere in it, so a longer name
      // containing it would count too.
      if (line.find("\"service\":\"AppsFlyer\"") != std::string::npos && line.find(step) != std::string::npos) ++count;
    }
    return count;
  }
};

TEST_F(LevelFlowTest, TheBootReachesTheLevelThroughTheContextScenesGraph) {
  StartGame();
  ASSERT_GE(StepUntil([&] { return IsLoaded(kLevel) && LevelIsActive(); }), 0)
      << "the level flow did not load the level";
  // Errors raised and outbox lines written in the next ten frames are thus covered by the checks
  // below.
  Engine().RunFrames(10);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(IsLoaded("scenes/UI.json"));
  EXPECT_TRUE(Container().Resolve<brevix::IBXScenesService>()->IsLoaded(BXScenes::Levels_Level_1))
      << "loaded through the scene service, by the graph's scene task";
  EXPECT_EQ(OutboxCount("level_load"), 1);
  EXPECT_EQ(OutboxCount("level_start"), 1);
}

TEST_F(LevelFlowTest, NextLevelWipesTheRunOncePerVisitAndLoadsTheLevelAgain) {
  StartGame();
  ASSERT_GE(StepUntil([&] { return LevelIsActive(); }), 0);
  Engine().RunFrames(5);
  auto& wallet = *Container().Resolve<CraftResourcesService>();
  auto& bookkeeping = *Container().Resolve<SaveControllerService>();
  auto& save = *Container().Resolve<SaveService>();
  // The wood, level and task index get values other than those expected after the wipe, so a wipe
  // that skipped one of them would show.
  wallet.AddResource(BXTags::Resource_Wood, 9);
  bookkeeping.SetLevel(2);
  save.Save(SaveKeys::CurrentTaskIndex, 3);
  // Read before the reload with the same default of -1 as after it, so the comparison holds
  // whether or not the key is stored.
  const int axe = save.Load<int>(SaveKeys::CraftTool(BXTags::CraftTool_Axe), -1);

  ASSERT_GE(FinishLevel(), 0) << "the level was not loaded again";
  Engine().RunFrames(5);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(OutboxCount("level_finish"), 1) << "the portal's repeated event finishes the level once";
  // One start from the boot and one from the reload.
  EXPECT_EQ(OutboxCount("level_start"), 2);
  EXPECT_EQ(wallet.GetResourceCount(BXTags::Resource_Wood), 0);
  EXPECT_EQ(bookkeeping.GetLevel(), 0);
  EXPECT_FALSE(save.Has(SaveKeys::CurrentTaskIndex));
  EXPECT_EQ(save.Load<int>(SaveKeys::CraftTool(BXTags::CraftTool_Axe), -1), axe) << "tool levels stay";
}

TEST_F(LevelFlowTest, ThePopupsOpenOnTheirEventsAndCloseOnTheirCloseButtons) {
  StartGame();
  ASSERT_GE(StepUntil([&] { return LevelIsActive(); }), 0);
  Engine().RunFrames(3);  // the level's task chain shows its first task in the task popup
  auto& screens = *Container().Resolve<brevix::IBXUIService>();
  // Stand-ins for the popups' views, registered as a view registers its screen.
  platform::GameObject& selling = Engine().CreateGameObject("selling popup");
  platform::GameObject& upgrades = Engine().CreateGameObject("upgrade popup");
  screens.Register(BXScreens::Screens_ResourceConversion, &selling);
  screens.Register(BXScreens::Screens_UpgradePlayer, &upgrades);
  // Recording starts here, after the opening frames, so requests made before this point stay out
  // of the exact list compared at the end.
  std::vector<std::string> requests;
  auto shows =
      screens.OnShowScreen().Subscribe([&](const brevix::BXScreen& s) { requests.push_back("show " + s.Name()); });
  auto closes =
      screens.OnCloseScreen().Subscribe([&](const brevix::BXScreen& s) { requests.push_back("close " + s.Name()); });
  int navigations = 0;
  auto navigation =
      Events().AddScopedListener<>(BXEvents::UI_ClickTaskPopup, [&](const brevix::BXEvent&) { ++navigations; });

  // Two visits, so a popup that opens or closes only the first time fails. The other popup's
  // button in between must add no entry.
  for (int visit = 0; visit < 2; ++visit) {
    Events().Broadcast<>(BXEvents::UI_ShowResourceConversionPopup);
    Engine().RunFrames(2);
    screens.ButtonClickCallback(BXButtons::Screens_UpgradePlayer_Close);  // not this popup's button
    Engine().RunFrames(2);
    screens.ButtonClickCallback(BXButtons::Screens_ResourceConversion_Close);
    Engine().RunFrames(2);
  }
  Events().Broadcast<>(BXEvents::UI_ShowUpgradePlayerPopup);
  Engine().RunFrames(2);
  screens.ButtonClickCallback(BXButtons::Screens_UpgradePlayer_Close);
  Engine().RunFrames(2);
  screens.ButtonClickCallback(BXButtons::Screens_Task_Navigate);
  Engine().RunFrames(2);

  EXPECT_EQ(requests, (std::vector<std::string>{"show Screens/ResourceConversion", "close Screens/ResourceConversion",
                                                "show Screens/ResourceConversion", "close Screens/ResourceConversion",
                                                "show Screens/UpgradePlayer", "close Screens/UpgradePlayer"}));
  EXPECT_EQ(navigations, 1) << "the navigate button tells the task chain";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A copy of the game's assets whose level carries a graph listening for a probe event.
std::filesystem::path AssetsWithAProbeInTheLevel() {
  const auto root = std::filesystem::path(TS_TEST_BINARY_DIR) / "assets" / "level-probe";
  // Clears what an earlier run left, so the copy holds only the current assets plus the probe. The
  // game's own asset folder is not written to.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root.parent_path());
  std::filesystem::copy(platform::AssetStore::DefaultRoot(), root, std::filesystem::copy_options::recursive);
  // The graph waits in Listen, broadcasts the answer once in Answer and goes back without a
  // condition, so each probe gets one answer per running graph. The temporary stream closes at the
  // end of the statement, which completes the file.
  std::ofstream(root / "graphs/LevelProbe.json") << R"({"graph": "stateMachine", "states": [
    {"name": "Listen", "transitions": [{"to": "Answer", "conditions": [{"class": "EventReceivedConditionTask",
      "Event": {"name": "Test/Probe", "id": "3f0e8a52-7c41-4d5e-9a1b-000000000001"}}]}]},
    {"name": "Answer", "actions": [{"class": "BroadcastEventActionTask",
      "Event": {"name": "Test/Answer", "id": "3f0e8a52-7c41-4d5e-9a1b-000000000002"}}], "transitions": [{"to": "Listen"}]}]})";
  const auto levelFile = root / kLevel;
  std::string level = ReadFile(levelFile);
  // The trailing comma joins this object to the array's existing first item, so the level's object
  // list must not be empty.
  const std::string probe = R"({"name": "Probe", "behaviours": [
      {"class": "StateMachineOwner", "graph": "graphs/LevelProbe.json", "startOnEnable": false},
      {"class": "BXGraphOwnerView"}]},
    )";
  // Only the first "objects" array is extended. Without a match the text comes back unchanged and
  // the test would count no answers. The replacement is a format string where $ is special, so the
  // probe text must not hold one.
  level = std::regex_replace(level, std::regex("\"objects\"\\s*:\\s*\\["), "\"objects\": [" + probe,
                             std::regex_constants::format_first_only);
  std::ofstream(levelFile) << level;
  return root;
}

TEST_F(LevelFlowTest, AfterThreeReloadsEachEventReachesExactlyOneHandler) {
  platform::RuntimeSettings settings;
  settings.assetsRoot = AssetsWithAProbeInTheLevel();
  StartGame(settings);
  ASSERT_GE(StepUntil([&] { return LevelIsActive(); }), 0);
  int answers = 0;
  // Subscribed once for the whole test, so a rising count can only come from more graphs
  // answering, not from more listeners here.
  auto answer = Events().AddScopedListener<>(kAnswer, [&](const brevix::BXEvent&) { ++answers; });

  // Round 0 checks the first load, rounds 1 to 3 the reloads. If the graph of each unloaded level
  // went on listening, the rounds would count 1, 2, 3 and 4 answers.
  for (int reload = 0; reload <= 3; ++reload) {
    if (reload > 0) {
      ASSERT_GE(FinishLevel(), 0) << "reload " << reload;
    }
    Engine().RunFrames(3);
    // Reset just before the probe, so each round counts its own answers.
    answers = 0;
    Events().Broadcast<>(kProbe);
    Engine().RunFrames(3);
    EXPECT_EQ(answers, 1) << "after " << reload << " reloads";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game::testing
