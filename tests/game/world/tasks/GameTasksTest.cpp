/*
 * Plays a level's task chain from load to end and checks what the popup hears, what the store
 * keeps and where the arrow points. The fixture records popup messages from the moment it is
 * constructed. StartChain then makes the entities, adds the system lists and starts the services,
 * so saved values have to be in the store before that call. From there a test sends gameplay
 * events through small helpers and reads the chain, the arrow and the store back. Scenarios covers
 * the rules for advancing as a table, and the separate tests cover saved state, the arrow, the
 * camera and the order of saving.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildingsFixture.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXTags.h"
#include "game/world/components/CameraTarget.h"
#include "game/world/components/GameTasksContainer.h"
#include "game/world/components/NavigationArrow.h"
#include "game/world/tasks/GameTaskRecords.h"
#include "game/world/tasks/GameTasksSystem.h"
#include "game/world/tasks/LoadGameTaskContainerSystem.h"
#include "game/world/tasks/NavigationArrowSystem.h"
#include "platform/storage/PreferenceStore.h"

namespace game::world_test {
namespace {

// Tests write these keys before the chain loads and read them afterwards, so they must match the
// keys the chain itself uses.
constexpr const char* kIndexKey = "CurrentTaskIndex";
constexpr const char* kProgressKey = "CurrentTaskProgress";

// A level with a seller and a workshop (three levels each), a navigation
// arrow, and the task chain a case authors; the popup's side of the
// messenger is written down as "<description> <progress>[ new]" and "close".
class TaskChainFixture : public BuildingsFixture {
 public:
  TaskChainFixture()
      : seller(MakeBuildingObject("Seller", {{}, {{BXTags::Resource_Wood, 5}}, {{BXTags::Resource_Wood, 9}}})),
        workshop(MakeBuildingObject("Workshop", {{}, {{BXTags::Resource_Rock, 5}}, {{BXTags::Resource_Wood, 9}}},
                                    {6.0f, 0.0f, 4.0f})) {
    // Subscribed in the constructor, ahead of StartChain, so the message sent when the chain loads
    // is recorded as well.
    GameEvents::UI_UpdateTaskProgress.AddListener(
        *events_, [this](const brevix::BXEvent&, const IGameTask* const& task, const int& progress, const bool& isNew) {
          popup.push_back(task->GetTaskDescription() + " " + std::to_string(progress) + (isNew ? " new" : ""));
        });
    GameEvents::UI_CloseTaskPopup.AddListener(*events_,
                                               [this](const brevix::BXEvent&) { popup.emplace_back("close"); });
  }

  // Makes the buildings, the arrow and the chain and starts the services;
  // the chain loads in the first of the frames that takes.
  void StartChain(std::vector<std::shared_ptr<IGameTask>> tasks) {
    sellerEntity = MakeEntity(seller);
    workshopEntity = MakeEntity(workshop);
    platform::GameObject& arrow = MakeObject("Arrow");
    arrowGraphic = &engine.CreateGameObject("Graphic", arrow);
    NavigationArrow value;
    value.graphic = arrowGraphic;
    // The wrapper gets its value before MakeEntity, because that call sets the wrappers up on the
    // entity.
    arrow.AddBehaviour<NavigationArrowWrapper>().SetValue(value);
    arrowEntity = MakeEntity(arrow);
    platform::GameObject& chain = MakeObject("Tasks");
    GameTasksContainer container;
    container.gameTasks = std::move(tasks);
    chain.AddBehaviour<GameTasksContainerWrapper>().SetValue(std::move(container));
    chainEntity = MakeEntity(chain);
    // Loading is listed ahead of the task system that works on the loaded chain. The arrow system
    // runs in the late stage, so a test steps a frame before it looks at the graphic.
    AddList<LoadGameTaskContainerSystem, GameTasksSystem>(ListStage::Frame);
    AddList<NavigationArrowSystem>(ListStage::Late);
    Start();
  }

  // The task makers are static so that the scenario lambdas can call them through F. They leave
  // the icon unset, as no test here reads it.
  static std::shared_ptr<IGameTask> Build(platform::GameObject& building, std::string description) {
    auto task = std::make_shared<BuildGameTask>();
    task->buildingObject = &building;
    task->taskDescription = std::move(description);
    return task;
  }
  static std::shared_ptr<IGameTask> Collect(const brevix::BXTag& tag, int count, std::string description) {
    auto task = std::make_shared<CollectResourceGameTask>();
    task->resourceTag = tag;
    task->targetCount = count;
    task->taskDescription = std::move(description);
    return task;
  }
  static std::shared_ptr<IGameTask> Sell(const brevix::BXTag& tag, int count, std::string description) {
    auto task = std::make_shared<SellResourceGameTask>();
    task->resourceTag = tag;
    task->targetCount = count;
    task->taskDescription = std::move(description);
    return task;
  }
  static std::shared_ptr<IGameTask> Upgrade(platform::GameObject& building, int level, std::string description) {
    auto task = std::make_shared<UpgradeBuildingGameTask>();
    task->buildingObject = &building;
    task->targetUpgradeLevel = level;
    task->taskDescription = std::move(description);
    return task;
  }
  static std::shared_ptr<IGameTask> Backpack(int level, std::string description) {
    auto task = std::make_shared<UpgradeBackpackGameTask>();
    task->targetUpgradeLevel = level;
    task->taskDescription = std::move(description);
    return task;
  }
  static std::shared_ptr<IGameTask> Tool(const brevix::BXTag& tag, int level, std::string description) {
    auto task = std::make_shared<UpgradeCraftToolGameTask>();
    task->craftToolTag = tag;
    task->targetUpgradeLevel = level;
    task->taskDescription = std::move(description);
    return task;
  }

  // This and the helpers down to Tap send an event and change nothing else. Built, for instance,
  // does not raise the building's level, and Picked does not put wood in the wallet.
  void Picked(const brevix::BXTag& tag, int count) {
    GameEvents::GameTask_UpdateCollectResourceTask.Broadcast(*events_, tag, count);
  }
  void Sold(const brevix::BXTag& tag, int count) {
    GameEvents::GameTask_UpdateSellResourceTask.Broadcast(*events_, tag, count);
  }
  void Built(platform::GameObject& building) { GameEvents::GameTask_UpdateBuildTask.Broadcast(*events_, &building); }
  void Upgraded(platform::GameObject& building, int level) {
    GameEvents::GameTask_UpdateUpgradeBuildingTask.Broadcast(*events_, &building, level);
  }
  void BackpackUpgraded(int level) { GameEvents::GameTask_UpdateUpgradeBackpackTask.Broadcast(*events_, level); }
  void ToolUpgraded(const brevix::BXTag& tag, int level) {
    GameEvents::GameTask_UpdateUpgradeCraftToolTask.Broadcast(*events_, tag, level);
  }
  void Tap() { GameEvents::UI_ClickTaskPopup.Broadcast(*events_); }

  // The next three helpers change the state of the world itself, for cases where a task is partly
  // or fully done before the chain reaches it.
  void SetLevel(platform::ecs::Entity building, int level) { Building(building).currentLevel = level; }
  void Hold(const brevix::BXTag& tag, int count) { resources_->AddResource(tag, count); }
  void SetBackpackLevel(int level) { player_->SetBackpackLevel(level); }

  // Needs the entity made by StartChain, as does Arrow().
  [[nodiscard]] GameTasksContainer& Chain() { return World().GetPool<GameTasksContainer>().Get(chainEntity); }
  [[nodiscard]] NavigationArrow& Arrow() { return World().GetPool<NavigationArrow>().Get(arrowEntity); }
  // Returns null when the arrow has no camera target, so a test can check for its absence as well
  // as for its values.
  [[nodiscard]] CameraTarget* ArrowCameraTarget() {
    auto& pool = World().GetPool<CameraTarget>();
    return pool.Has(arrowEntity) ? &pool.Get(arrowEntity) : nullptr;
  }
  // The default of -1 tells a key that was never written from a saved 0.
  [[nodiscard]] int SavedIndex() { return Store().GetInt(kIndexKey, -1); }
  [[nodiscard]] int SavedProgress() { return Store().GetInt(kProgressKey, -1); }

  platform::GameObject& seller;
  platform::GameObject& workshop;
  platform::GameObject* arrowGraphic = nullptr;
  platform::ecs::Entity sellerEntity = 0;
  platform::ecs::Entity workshopEntity = 0;
  platform::ecs::Entity arrowEntity = 0;
  platform::ecs::Entity chainEntity = 0;
  std::vector<std::string> popup;
};

using F = TaskChainFixture;

// One run of the chain: the chain, what holds once it has loaded, what the
// player does, and what the popup hears and the store keeps afterwards.
struct Scenario {
  // Becomes the test's name, so it must be unique and made of letters and digits.
  std::string name;
  // A function rather than a ready list, because build tasks need the buildings of the fixture
  // that runs the case.
  std::function<std::vector<std::shared_ptr<IGameTask>>(F&)> tasks;
  std::function<void(F&)> before;  // once the chain has loaded
  std::function<void(F&)> play;
  std::vector<std::string> popup;  // heard during play
  int index = 0;
  int progress = 0;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class TaskChainScenarioTest : public TaskChainFixture, public ::testing::WithParamInterface<Scenario> {};

const brevix::BXTag& kWood = BXTags::Resource_Wood;
const brevix::BXTag& kRock = BXTags::Resource_Rock;

// GoogleTest calls this when it expands the parameters, before a fixture exists. Everything that
// touches the fixture therefore sits inside a lambda, which runs later with the fixture as its
// argument.
std::vector<Scenario> Scenarios() {
  auto none = [](F&) {};
  return {
      {"SatisfiedCollectTaskIsSkippedAndTheChainClosesOnceWithNothingAfter",
       [](F& f) {
         // One event ends the first task, and the three after it are already satisfied: 7 wood
         // held against 5, the workshop at level 1 and the backpack at level 1. The popup hears of
         // none of them and gets a single close. The index ends at 4, the length of the chain, and
         // the progress at 7, the wood counted for the collect task.
         return std::vector{F::Build(f.seller, "Build the seller"), F::Collect(kWood, 5, "Collect wood"),
                            F::Build(f.workshop, "Build the workshop"), F::Backpack(1, "Bigger backpack")};
       },
       [](F& f) {
         f.Hold(kWood, 7);
         f.SetLevel(f.workshopEntity, 1);
         f.SetBackpackLevel(1);
       },
       [](F& f) { f.Built(f.seller); },
       {"Build the seller 1", "close"},
       4,
       7},
      {"HeldResourcesCountTowardsACollectTaskThatIsNotDoneYet",
       [](F& f) {
         // With 3 of 10 wood held, the collect task opens at 3 instead of 0 and stays current.
         return std::vector{F::Build(f.seller, "Build the seller"), F::Collect(kWood, 10, "Collect wood")};
       },
       [](F& f) { f.Hold(kWood, 3); },
       [](F& f) { f.Built(f.seller); },
       {"Build the seller 1", "Collect wood 3 new"},
       1,
       3},
      {"RestoredBuildingSkipsItsBuildTask",
       [](F& f) {
         // The seller is already at level 1 when the collect task ends, so the index goes from 0
         // to 2 without the build task being shown.
         return std::vector{F::Collect(kWood, 2, "Collect wood"), F::Build(f.seller, "Build the seller"),
                            F::Sell(kWood, 3, "Sell wood")};
       },
       [](F& f) { f.SetLevel(f.sellerEntity, 1); },
       [](F& f) { f.Picked(kWood, 2); },
       {"Collect wood 2", "Sell wood 0 new"},
       2,
       0},
      {"WoodPickedDuringARockTaskIsIgnored",
       [](F&) { return std::vector{F::Collect(kRock, 3, "Collect rock")}; },
       none,
       [](F& f) { f.Picked(kWood, 2); },
       {},
       0,
       0},
      {"ProgressMayPassTheTargetBeforeTheChainMoves",
       [](F& f) {
         // 8 is short of 10, so the task stays. The next 5 make 13, which is reported as it is and
         // not cut to 10, and then the build task opens at 0.
         return std::vector{F::Collect(kWood, 10, "Collect wood"), F::Build(f.seller, "Build the seller")};
       },
       none,
       [](F& f) {
         f.Picked(kWood, 8);
         f.Picked(kWood, 5);
       },
       {"Collect wood 8", "Collect wood 13", "Build the seller 0 new"},
       1,
       0},
      {"UpgradeBelowTheTargetIsIgnored",
       [](F& f) { return std::vector{F::Upgrade(f.workshop, 3, "Upgrade the workshop")}; },
       none,
       [](F& f) { f.Upgraded(f.workshop, 2); },
       {},
       0,
       0},
      {"UpgradeOfAnotherBuildingIsIgnored",
       [](F& f) { return std::vector{F::Upgrade(f.workshop, 2, "Upgrade the workshop")}; },
       none,
       [](F& f) { f.Upgraded(f.seller, 2); },
       {},
       0,
       0},
      {"UpgradeAtTheTargetEndsTheLastTask",
       [](F& f) { return std::vector{F::Upgrade(f.workshop, 2, "Upgrade the workshop")}; },
       none,
       [](F& f) { f.Upgraded(f.workshop, 2); },
       {"Upgrade the workshop 1", "close"},
       1,
       1},
      {"BuildOfAnotherBuildingIsIgnored",
       [](F& f) { return std::vector{F::Build(f.workshop, "Build the workshop")}; },
       none,
       [](F& f) { f.Built(f.seller); },
       {},
       0,
       0},
      {"SellCountsUnitsOfTheTaskResourceOnly",
       [](F& f) {
         return std::vector{F::Sell(kWood, 5, "Sell wood"), F::Build(f.seller, "Build the seller")};
       },
       none,
       [](F& f) {
         // The 4 rock do not count towards a wood task. The wood adds up to 3 and then 5, which
         // meets the target and moves the chain on.
         f.Sold(kRock, 4);
         f.Sold(kWood, 3);
         f.Sold(kWood, 2);
       },
       {"Sell wood 3", "Sell wood 5", "Build the seller 0 new"},
       1,
       0},
      {"BackpackAndToolUpgradesCountFromTheirTargetLevel",
       [](F& f) {
         return std::vector{F::Backpack(2, "Backpack 2"), F::Tool(BXTags::CraftTool_Axe, 2, "Axe 2"),
                            F::Build(f.seller, "Build the seller")};
       },
       none,
       [](F& f) {
         // Level 1 is below the backpack's target of 2 and is ignored, while level 2 ends that
         // task with progress 1. The pickaxe is at level 3, above the target, but it is another
         // tool, so the axe event is the one that counts.
         f.BackpackUpgraded(1);
         f.BackpackUpgraded(2);
         f.ToolUpgraded(BXTags::CraftTool_Pickaxe, 3);
         f.ToolUpgraded(BXTags::CraftTool_Axe, 2);
       },
       {"Backpack 2 1", "Axe 2 0 new", "Axe 2 1", "Build the seller 0 new"},
       2,
       0},
      {"EventsAfterTheEndAreIgnored",
       [](F& f) { return std::vector{F::Build(f.seller, "Build the seller")}; },
       none,
       [](F& f) {
         // The first event ends the one-task chain. The other three must add no second close and
         // leave index and progress at 1.
         f.Built(f.seller);
         f.Built(f.seller);
         f.Picked(kWood, 3);
         f.Tap();
       },
       {"Build the seller 1", "close"},
       1,
       1},
      {"AnEmptyChainShowsNothingAndIgnoresEvents",
       [](F&) { return std::vector<std::shared_ptr<IGameTask>>{}; },
       none,
       [](F& f) {
         // With no tasks the index 0 is already the end of the chain, so neither the pick nor the
         // tap produces a message, not even a close.
         f.Picked(kWood, 3);
         f.Tap();
       },
       {},
       0,
       0},
  };
}

TEST_P(TaskChainScenarioTest, RunsAsPlanned) {
  const Scenario& scenario = GetParam();
  StartChain(scenario.tasks(*this));
  // Runs after the load, so the state it sets does not affect the message the first task was shown
  // with. It matters once the chain moves on.
  scenario.before(*this);
  // Drops what the popup heard during loading, so the comparison covers the play step alone.
  popup.clear();
  scenario.play(*this);
  // Gives the systems one more frame, so a message repeated or sent late would show up in the
  // comparison.
  Frames(1);
  EXPECT_EQ(popup, scenario.popup);
  EXPECT_EQ(Chain().currentTaskIndex, scenario.index);
  EXPECT_EQ(Chain().currentTaskProgress, scenario.progress);
  if (scenario.popup.empty()) return;  // nothing accepted: nothing written
  EXPECT_EQ(SavedIndex(), scenario.index);
  EXPECT_EQ(SavedProgress(), scenario.progress);
}

INSTANTIATE_TEST_SUITE_P(Chain, TaskChainScenarioTest, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// Holds the cases that need steps of their own and do not fit the scenario table.
class TaskChainTest : public TaskChainFixture {};

TEST_F(TaskChainTest, LoadShowsTheSavedTaskAndProgressWithoutAdvancingOrPointing) {
  // Saved before StartChain, because the chain loads inside that call.
  Store().SetInt(kIndexKey, 1);
  Store().SetInt(kProgressKey, 4);
  StartChain({Build(seller, "Build the seller"), Collect(kWood, 10, "Collect wood")});
  // The message carries no "new", which sets a restored task apart from one the chain has just
  // reached.
  EXPECT_EQ(popup, std::vector<std::string>{"Collect wood 4"});
  EXPECT_EQ(Chain().currentTaskIndex, 1);
  EXPECT_FALSE(Arrow().currentTarget);
  EXPECT_FALSE(arrowGraphic->ActiveSelf());
}

TEST_F(TaskChainTest, ASavedIndexPastTheEndLeavesTheChainEnded) {
  // In a chain of two tasks the valid indexes are 0 and 1, so 2 means that both are done.
  Store().SetInt(kIndexKey, 2);
  StartChain({Build(seller, "Build the seller"), Build(workshop, "Build the workshop")});
  // A tap and a build event that would matter to a running chain must change nothing here: no
  // popup, no arrow target, no camera target.
  Tap();
  Built(workshop);
  Frames(1);
  EXPECT_TRUE(popup.empty());
  EXPECT_FALSE(Arrow().currentTarget);
  EXPECT_EQ(ArrowCameraTarget(), nullptr);
}

TEST_F(TaskChainTest, ANegativeSavedIndexStartsTheChainAgain) {
  Store().SetInt(kIndexKey, -3);
  // A progress of 9 would fit this task of 10, yet it is expected to be dropped along with the bad
  // index, and the task opens at 0.
  Store().SetInt(kProgressKey, 9);
  StartChain({Collect(kWood, 10, "Collect wood")});
  EXPECT_EQ(popup, std::vector<std::string>{"Collect wood 0"});
  EXPECT_EQ(Chain().currentTaskIndex, 0);
}

TEST_F(TaskChainTest, TheArrowStandsOnTheNewTasksPlaceAndTheCameraLooksThereForTwoSeconds) {
  StartChain({Collect(kWood, 1, "Collect wood"), Build(workshop, "Build the workshop")});
  // Switched off by hand, so that finding it active after the frame proves the arrow system turned
  // it on.
  arrowGraphic->SetActive(false);
  Picked(kWood, 1);
  // Checked with no frame in between: the target and the camera request are set while the pick
  // event is handled. The graphic moves one frame later.
  EXPECT_EQ(Arrow().currentTarget.Get(), &workshop);
  ASSERT_NE(ArrowCameraTarget(), nullptr);
  EXPECT_EQ(ArrowCameraTarget()->priority, 10);
  EXPECT_TRUE(ArrowCameraTarget()->disableByTime);
  EXPECT_FLOAT_EQ(ArrowCameraTarget()->disableTime, 2.0f);
  Frames(1);
  EXPECT_TRUE(arrowGraphic->ActiveSelf());
  EXPECT_EQ(arrowGraphic->GetTransform().Position(), workshop.GetTransform().Position());
}

TEST_F(TaskChainTest, TwoTapsKeepOneCameraTargetThatIsNotRenewed) {
  StartChain({Build(workshop, "Build the workshop")});
  // Loading the first task does not point the arrow. The tap below does.
  EXPECT_FALSE(Arrow().currentTarget);
  Tap();
  ASSERT_NE(ArrowCameraTarget(), nullptr);
  // A value other than the starting 2 makes a renewal visible: if the second tap replaced the
  // camera target, the check below would read 2 instead of 1.5.
  ArrowCameraTarget()->disableTime = 1.5f;  // the camera's own countdown has run for half a second
  Tap();
  ASSERT_NE(ArrowCameraTarget(), nullptr);
  EXPECT_FLOAT_EQ(ArrowCameraTarget()->disableTime, 1.5f);
  EXPECT_EQ(Arrow().currentTarget.Get(), &workshop);
}

TEST_F(TaskChainTest, TheEndClearsTheArrowAndHidesItsGraphic) {
  StartChain({Build(workshop, "Build the workshop")});
  Tap();
  Frames(1);
  // Makes sure the arrow was showing, since otherwise the final check would pass without anything
  // having been hidden.
  ASSERT_TRUE(arrowGraphic->ActiveSelf());
  Built(workshop);
  Frames(1);
  EXPECT_FALSE(Arrow().currentTarget);
  EXPECT_FALSE(arrowGraphic->ActiveSelf());
}

TEST_F(TaskChainTest, ADestroyedTargetHidesTheArrow) {
  StartChain({Build(workshop, "Build the workshop")});
  Tap();
  Frames(1);
  ASSERT_TRUE(arrowGraphic->ActiveSelf());
  // No task event accompanies the destruction, so the arrow has to hide because its target is gone
  // and not because the chain moved.
  engine.Destroy(workshop);
  Frames(2);
  EXPECT_FALSE(arrowGraphic->ActiveSelf());
}

// Each task the chain reaches is on disk, index and progress together,
// before anyone hears of it: a second connection to the store (a new run of
// the game) reads the pair the popup is shown.
TEST_F(TaskChainTest, IndexAndProgressAreCommittedTogetherBeforeTheNewTaskIsShown) {
  std::vector<std::pair<int, int>> onDisk;
  GameEvents::UI_UpdateTaskProgress.AddListener(
      *events_, [&](const brevix::BXEvent&, const IGameTask* const&, const int&, const bool& isNew) {
        // Skips progress messages of the current task, so the list gets one pair for each task the
        // chain newly reaches.
        if (!isNew) return;
        // Opened inside the listener, on the same file but with its own connection, so it sees
        // what was committed by the time the popup is told.
        platform::PreferenceStore reader(Folder() / "prefs.db");
        onDisk.emplace_back(reader.GetInt(kIndexKey, -1), reader.GetInt(kProgressKey, -1));
      });
  StartChain({Collect(kWood, 2, "Collect wood"), Collect(kRock, 5, "Collect rock"), Build(seller, "Build")});
  // Holding 2 rock makes the second task open at progress 2. The expected pair of index 1 and
  // progress 2 then differs from both the -1 defaults and a progress reset to 0.
  Hold(kRock, 2);
  Picked(kWood, 2);
  EXPECT_EQ(onDisk, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(SavedIndex(), 1);
  EXPECT_EQ(SavedProgress(), 2);
}

}  // namespace
}  // namespace game::world_test
