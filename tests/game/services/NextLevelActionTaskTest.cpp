/*
 * Runs NextLevelActionTask inside a graph and checks what a progress reset clears, what it keeps
 * and when it happens. The fixture starts a context root over its own save store, fills the
 * services with a run in progress and then subscribes to wallet changes. The tests start the
 * graph, step the engine by frames and compare the services' memory with the stored keys. The
 * container is reached through a static accessor, so the fixture releases it before and after a
 * test.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "framework/core/context/BXContextRoot.h"
#include "game/services/NextLevelActionTask.h"
#include "game/services/SaveKeys.h"
#include "platform/graphs/ActionTask.h"
#include "tests/support/GraphDriver.h"

namespace game::testing {
namespace {

using platform::graphs::ActionTask;
using platform::graphs::Status;

// The context root of a run: the save store of the fixture, the wallet, the player and the bookkeeping.
class ResetRoot final : public brevix::BXContextRoot {
 public:
  // Static because AddBehaviour<ResetRoot>() is given no arguments. The fixture sets it before
  // adding the behaviour, and Setup binds it, so services and tests share one store.
  static inline std::shared_ptr<SaveService> save;

 protected:
  void PreInit() override {}
  void Setup(brevix::BXContainer& container) override {
    container.Bind(MakeCraftResourcesDatabase());
    container.Bind(MakeCraftToolsDatabase());
    container.Bind(MakeBackpackDatabase());
    container.Bind(std::make_shared<CraftResourcesService>());
    container.Bind(save);
    container.Bind(std::make_shared<PlayerService>());
    container.Bind(std::make_shared<SaveControllerService>());
  }
  void Init(brevix::BXContainer&) override {}
};

constexpr const char* kReset = R"({"graph": "stateMachine", "states": [{"name": "Reset", "repeat": false,
  "actions": [{"class": "NextLevelActionTask"}]}]})";

// A run whose progress is well under way: money, wood, tools, backpack, a
// building, the task chain's position, settings and the play counters.
class NextLevelActionTaskTest : public ::testing::Test, public StoreFixture {
 protected:
  NextLevelActionTaskTest() {
    brevix::BXContextRoot::ReleaseContainers();
    ResetRoot::save = Save();
    engine.CreateGameObject("context").AddBehaviour<ResetRoot>();
    // Resolve needs a container that is set up, and the player takes the saved levels a frame
    // after its start, so the seeding waits for both.
    engine.RunFrames(2);
    Wallet().AddResource(BXTags::Resource_Money, 40);
    Wallet().AddResource(BXTags::Resource_Wood, 7);
    Player().SetCraftToolLevel(BXTags::CraftTool_Axe, 2);
    Player().SetBackpackLevel(1);
    Bookkeeping().SetLevel(3);
    const std::vector<BuildingResourceCount> paid;
    Bookkeeping().SetUpgradableBuilding(12, 2, paid);
    Save()->Save(SaveKeys::CurrentTaskIndex, 4);
    Save()->Save(SaveKeys::CurrentTaskProgress, 3);
    Save()->Save(SaveKeys::LevelCount, 5);
    Save()->Save(SaveKeys::Settings, std::string("{\"vibration\":false}"));
    // Subscribed after the seeding, so the 40 money and 7 wood added above leave no entries in
    // changed.
    changes = Wallet().OnCraftResourceCountChanged.Subscribe(
        [this](const brevix::BXTag& tag, int count) { changed.push_back(tag.Name() + "=" + std::to_string(count)); });
  }
  ~NextLevelActionTaskTest() override {
    // The game objects go first, while the container still exists; the store sits in a base class
    // and outlives both.
    engine.DestroyEverything();
    brevix::BXContextRoot::ReleaseContainers();
  }

  template <class T>
  T& Resolve() {
    return *brevix::BXContextRoot::Container()->Resolve<T>();
  }
  CraftResourcesService& Wallet() { return Resolve<CraftResourcesService>(); }
  PlayerService& Player() { return Resolve<PlayerService>(); }
  SaveControllerService& Bookkeeping() { return Resolve<SaveControllerService>(); }

  platform::Engine engine;
  std::vector<std::string> changed;
  // Declared after changed and so destroyed before it, because the handler writes into that
  // vector.
  platform::Subscription changes;
};

TEST_F(NextLevelActionTaskTest, WaitsOneSecondThenWipesTheRunAndKeepsToolsBackpackSettingsAndCounters) {
  platform::testing::GraphDriver graph(engine, kReset);
  ASSERT_TRUE(graph->Start());
  auto* action = graph.Find<ActionTask>();
  EXPECT_EQ(action->GetStatus(), Status::Running);
  // Pins the wait to one frame: after 63 frames nothing has been touched, and the 64th does the
  // whole reset and ends the task.
  engine.RunFrames(63);
  EXPECT_EQ(action->GetStatus(), Status::Running) << "less than a second of game time";
  EXPECT_EQ(Bookkeeping().GetLevel(), 3);
  EXPECT_TRUE(changed.empty());

  engine.RunFrames(1);
  EXPECT_EQ(action->GetStatus(), Status::Success);
  EXPECT_EQ(changed, (std::vector<std::string>{"Resource/Money=0", "Resource/Wood=0"}))
      << "rock was 0 already: no event for it";
  EXPECT_EQ(Bookkeeping().GetLevel(), 0);
  // The fallback of -1 tells a stored 0 from a missing key: level and resource counts are written
  // as 0, while the building and task keys are removed.
  EXPECT_EQ(Save()->Load<int>(SaveKeys::Level, -1), 0);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), 0);
  EXPECT_EQ(Save()->Load<int>(SaveKeys::Resource(BXTags::Resource_Wood), -1), 0);
  UpgradableBuildingContainer record;
  EXPECT_FALSE(Bookkeeping().GetUpgradableBuilding(12, record));
  EXPECT_FALSE(Save()->Has(SaveKeys::UpgradableBuildings));
  EXPECT_FALSE(Save()->Has(SaveKeys::CurrentTaskIndex));
  EXPECT_FALSE(Save()->Has(SaveKeys::CurrentTaskProgress));

  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Axe), 2);
  EXPECT_EQ(Player().GetBackpackLevel(), 1);
  EXPECT_EQ(Save()->Load<int>(SaveKeys::LevelCount, -1), 5);
  EXPECT_EQ(Save()->Load<std::string>(SaveKeys::Settings, ""), "{\"vibration\":false}");
}

// A crash halfway would leave an emptied wallet beside a finished chain and built buildings.
TEST_F(NextLevelActionTaskTest, TheResetIsSavedInOneTransactionAfterItsEconomyLine) {
  EconomyWrites trace(Store());
  // The handler passes just name and count; the trace adds the words about the transaction, which
  // shows that both events fire while it is open. It holds trace by reference, so trace is
  // declared first.
  const platform::Subscription wallet = Wallet().OnCraftResourceCountChanged.Subscribe(
      [&trace](const brevix::BXTag& tag, int count) { trace.Saw(tag.Name() + "=" + std::to_string(count)); });
  platform::testing::GraphDriver graph(engine, kReset);
  ASSERT_TRUE(graph->Start());
  engine.RunFrames(64);
  EXPECT_EQ(trace.writes, (std::vector<std::string>{
                              "Economy: progress reset empties 40 Resource/Money, 7 Resource/Wood, 0 Resource/Rock",
                              "Resource/Money=0 in a transaction", "Resource/Wood=0 in a transaction"}));
  EXPECT_FALSE(Store().InTransaction());
  EXPECT_FALSE(Save()->Has(SaveKeys::UpgradableBuildings));
}

TEST_F(NextLevelActionTaskTest, TwoRunsWithinOneSecondEndInTheSameState) {
  platform::testing::GraphDriver first(engine, kReset);
  platform::testing::GraphDriver second(engine, kReset);
  ASSERT_TRUE(first->Start());
  engine.RunFrames(20);
  ASSERT_TRUE(second->Start());
  // The first run ends at frame 64 and the second at frame 84 (20 + 64), so the waits overlap and
  // the second reset meets an emptied run.
  engine.RunFrames(64);
  EXPECT_EQ(first.Find<ActionTask>()->GetStatus(), Status::Success);
  EXPECT_EQ(second.Find<ActionTask>()->GetStatus(), Status::Success);
  EXPECT_EQ(changed.size(), 2u) << "the second run finds the counts at 0 already";
  EXPECT_EQ(Bookkeeping().GetLevel(), 0);
  EXPECT_FALSE(Save()->Has(SaveKeys::CurrentTaskIndex));
}

TEST_F(NextLevelActionTaskTest, AGraphDestroyedDuringTheWaitResetsNothing) {
  {
    platform::testing::GraphDriver graph(engine, kReset);
    ASSERT_TRUE(graph->Start());
    engine.RunFrames(10);
  }
  // 10 + 80 frames is well past the 64 a reset takes, so a wait that outlived its graph would show
  // here.
  engine.RunFrames(80);
  EXPECT_EQ(Bookkeeping().GetLevel(), 3);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 7);
}

TEST_F(NextLevelActionTaskTest, HasItsNameCategoryAndLabel) {
  platform::testing::GraphDriver graph(engine, kReset);
  const auto& task = *graph->Tasks().front();
  EXPECT_EQ(task.Name(), "Next Level");
  EXPECT_EQ(task.Category(), "Brevix/Service");
  EXPECT_EQ(task.Label(), "<color=green>Next Level</color>");
}

}  // namespace
}  // namespace game::testing
