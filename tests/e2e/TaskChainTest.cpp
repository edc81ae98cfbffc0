/*
 * Plays joystick scripts through the first two tasks of the chain and checks at each change of
 * task that everything showing it agrees: the chain's index, the saved values, the popup's text,
 * the arrow and the camera target. SetUp starts the level, looks up the entities and lowers the
 * amounts asked for, so the walk stays short. The test then alternates between playing a script,
 * stepping until a condition holds and comparing. Extra frames are run before the popup is read,
 * as its text is compared once it has settled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/SaveKeys.h"
#include "game/services/SaveService.h"
#include "game/ui/TaskPopupView.h"
#include "game/world/components/CameraTarget.h"
#include "game/world/components/GameTasksContainer.h"
#include "game/world/components/NavigationArrow.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/tasks/GameTaskRecords.h"

namespace game::testing {
namespace {

const brevix::BXTag& kWood = BXTags::Resource_Wood;
constexpr const char* kUiPath = "scenes/UI.json";

// Level 1 played headless from a fresh store: the task popup guides the
// player from gathering wood to building the seller. The first task is made
// to ask for the four logs of one tree, and the seller to cost three of them.
class TaskChainTest : public LevelFixture {
 protected:
  void SetUp() override {
    platform::RuntimeSettings settings;
    settings.userDataFolder = FreshDataFolder("TaskChainTest");
    // Comes before the lookups below, which need the running level's container and scene roots.
    StartLevel(std::move(settings));
    container_ = brevix::BXContextRoot::Container();
    world_ = Root("Level Tasks").GetBehaviour<brevix::BXEntity>()->World();
    chain_ = Root("Level Tasks").GetBehaviour<brevix::BXEntity>()->PackedEntity().id;
    arrow_ = Root("Navigation Arrow").GetBehaviour<brevix::BXEntity>()->PackedEntity().id;
    seller_ = Root("Seller Hut").GetBehaviour<brevix::BXEntity>()->PackedEntity().id;
    wallet_ = container_->Resolve<CraftResourcesService>();
    auto* collect = dynamic_cast<CollectResourceGameTask*>(Chain().gameTasks.at(0).get());
    // A fatal failure in SetUp keeps the test body from running, so the body can use the pointers
    // found here without checking them.
    ASSERT_NE(collect, nullptr);
    // Changed after the level has loaded: the popup still reads 0/10, as the test expects, while
    // the task completes at the fourth log.
    collect->targetCount = 4;
    // Index 1 holds the price of reaching level 1. Three of the four gathered logs pay for it.
    world_->GetPool<UpgradableBuilding>().Get(seller_).upgradesData.at(1).upgradePricesData.at(0).price = 3;
    const platform::Scene* ui = Engine().FindSceneByPath(kUiPath);
    ASSERT_NE(ui, nullptr);
    popup_ = ui->FindRoot("Popups")->FindChild("Task Popup")->GetBehaviour<TaskPopupView>();
    ASSERT_NE(popup_, nullptr);
  }
  // Fetches the component from its pool on each call, so no reference is kept across frames.
  [[nodiscard]] GameTasksContainer& Chain() const { return world_->GetPool<GameTasksContainer>().Get(chain_); }
  [[nodiscard]] const NavigationArrow& Arrow() const { return world_->GetPool<NavigationArrow>().Get(arrow_); }
  [[nodiscard]] std::string Shown() const {
    return popup_->taskDescription->GetText() + " " + popup_->progressText->GetText();
  }
  // The default of -1 tells a key that was not saved from one saved as 0, which matters for the
  // progress check.
  [[nodiscard]] int Saved(std::string_view key) const { return container_->Resolve<SaveService>()->Load<int>(key, -1); }

  brevix::BXContainer* container_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Entity chain_ = -1;
  platform::ecs::Entity arrow_ = -1;
  platform::ecs::Entity seller_ = -1;
  CraftResourcesService* wallet_ = nullptr;
  TaskPopupView* popup_ = nullptr;
};

TEST_F(TaskChainTest, GatheringAndBuildingTheSellerCompleteTheFirstTwoTasks) {
  Engine().RunFrames(40);  // the popup's swing-in settles
  EXPECT_EQ(Shown(), "Collect 10 wood 0/10") << "the first task, as loaded";
  EXPECT_EQ(popup_->taskIcon->Sprite(), "sprites/icon_wood.png");
  EXPECT_FALSE(Arrow().currentTarget) << "a collect task has no place";

  // Beside Tree 1, as the gathering test stands, until its four logs are in the wallet.
  Play("joystick 0 1 26\njoystick -1 0 70\n", "gather");
  // StepUntil gives a negative result when the condition has not held within the limit. The script
  // takes 26 + 70 = 96 frames, leaving the rest of the 900 for the chopping.
  ASSERT_GE(StepUntil([&] { return wallet_->GetResourceCount(kWood) == 4; }, 900), 0) << "four logs never came";
  EXPECT_EQ(Chain().currentTaskIndex, 1) << "the fourth log completes the collect task";
  EXPECT_EQ(Saved(SaveKeys::CurrentTaskIndex), 1);
  EXPECT_EQ(Saved(SaveKeys::CurrentTaskProgress), 0);
  EXPECT_EQ(Arrow().currentTarget.Get(), &Root("Seller Hut")) << "the arrow points at the seller's site";
  EXPECT_TRUE(world_->GetPool<CameraTarget>().Has(arrow_)) << "the camera swings to it";
  Engine().RunFrames(40);
  EXPECT_EQ(Shown(), "Build the seller 0/1");
  EXPECT_TRUE(popup_->magnifierIconObject->ActiveSelf());
  // With the 40 frames above, 140 have passed since the task changed.
  Engine().RunFrames(100);
  EXPECT_FALSE(world_->GetPool<CameraTarget>().Has(arrow_)) << "two seconds later, no more";

  // Back right to the spawn's x, then down and left into the seller's zone.
  Play("joystick 1 0 70\njoystick 0 -1 162\njoystick -1 0 51\n", "to the seller");
  // The walk itself is 70 + 162 + 51 = 283 frames; the remaining ones are for paying and building.
  ASSERT_GE(StepUntil([&] { return Chain().currentTaskIndex == 2; }, 900), 0) << "the seller was never built";
  EXPECT_EQ(world_->GetPool<UpgradableBuilding>().Get(seller_).currentLevel, 1);
  EXPECT_EQ(Saved(SaveKeys::CurrentTaskIndex), 2);
  Engine().RunFrames(40);
  EXPECT_EQ(Shown(), "Sell 5 wood 0/5");
  EXPECT_FALSE(Arrow().currentTarget) << "selling has no place";
  EXPECT_FALSE(Arrow().graphic->ActiveSelf());
  ASSERT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game::testing
