/*
 * Starts the level headless and checks that each milestone is told once, in order, on a frame when
 * the scene really shows it. A MilestoneWatcher calls back into the fixture, where Look copies the
 * state of the scene into a Sight and appends it to sights_. The tests step the engine, counting
 * in frame_, and judge the collected sights afterwards. The level has to be started before Watch
 * or the bot is set up, since both are built on the running engine.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "game/automation/AutoPlayer.h"
#include "game/automation/MilestoneWatcher.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/world/components/GameTasksContainer.h"
#include "platform/storage/PreferenceStore.h"

namespace game::testing {
namespace {

// Depth-first search that tests the root itself before its children and returns the first match,
// or null when no name fits. Being found says nothing of being visible, so callers ask
// ActiveInHierarchy as well.
const platform::GameObject* FindNamed(const platform::GameObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (const platform::GameObject* child : root.Children()) {
    if (const platform::GameObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

// What the level showed on the frame a milestone was told, read from the
// scene objects the picture is drawn from.
struct Sight {
  Milestone milestone;
  int frame = 0;
  int wood = 0;
  bool sellerHutShown = false;
  bool sellerScaffoldShown = false;
  float playerHeight = 0.0f;
  // Straight-line distance from player to gate, height included, so standing below the gate does
  // not count as near.
  float fromPortal = 0.0f;
  bool chainEnded = false;
  bool levelActive = false;
};

class MilestonesTest : public LevelFixture {
 protected:
  // The watcher's callback reaches into this fixture and both helpers were built on Engine(), so
  // they go before the base fixture tears the level down.
  void TearDown() override {
    watcher_.reset();
    bot_.reset();
    LevelFixture::TearDown();
  }

  void Watch() {
    watcher_ = std::make_unique<MilestoneWatcher>(Engine(),
                                                  [this](Milestone milestone) { sights_.push_back(Look(milestone)); });
  }

  Sight Look(Milestone milestone) {
    Sight sight{milestone};
    // frame_ rises after Engine().Step() returns, so a milestone told during a step carries the
    // zero-based number of that step.
    sight.frame = frame_;
    sight.wood = Wallet().GetResourceCount(BXTags::Resource_Wood);
    const platform::GameObject* hut = FindNamed(Root("Seller Hut"), "Seller Hut Level 1");
    sight.sellerHutShown = hut != nullptr && hut->ActiveInHierarchy();
    const platform::GameObject* scaffold = FindNamed(Root("Seller Hut"), "Scaffold");
    sight.sellerScaffoldShown = scaffold != nullptr && scaffold->ActiveInHierarchy();
    const platform::Vec3 player = Root("Player").GetTransform().Position();
    sight.playerHeight = player.y;
    sight.fromPortal = glm::length(player - Root("Portal Gate").GetTransform().Position());
    const auto* tasks = Root("Level Tasks").GetBehaviour<brevix::BXEntity>();
    const GameTasksContainer& chain = tasks->World()->GetPool<GameTasksContainer>().Get(tasks->PackedEntity().id);
    // The index runs one past the last task when the chain is done: with five tasks, 4 is still
    // the last task and 5 is the end.
    sight.chainEnded = chain.currentTaskIndex >= static_cast<int>(chain.gameTasks.size());
    sight.levelActive = Engine().ActiveScene() == level;
    return sight;
  }

  static CraftResourcesService& Wallet() {
    return *brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>();
  }

  // Advances frame_ together with the engine; stepping the engine without it would give later
  // sights a wrong frame number.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i, ++frame_) Engine().Step();
  }

  std::unique_ptr<AutoPlayer> bot_;
  std::unique_ptr<MilestoneWatcher> watcher_;
  std::vector<Sight> sights_;
  int frame_ = 0;
};

TEST_F(MilestonesTest, ThePlayerBotMeetsEachMilestoneOnceInOrderAndEachIsToldWhenItShows) {
  StartLevel();
  Watch();
  bot_ = std::make_unique<AutoPlayer>(Engine(), GetRuntime().Events(), 1);
  // The 30000 frames are a ceiling for a bot that gets stuck; the assertion below then prints
  // where it stood.
  for (; frame_ < 30000 && !bot_->Finished(); ++frame_) Engine().Step();
  ASSERT_TRUE(bot_->Finished() && !bot_->Failed()) << bot_->Where();

  // A fatal check, because the code below indexes sights_ by milestone. With the order check it
  // also rules out a milestone told twice.
  ASSERT_EQ(sights_.size(), kMilestones.size());
  for (std::size_t i = 0; i < kMilestones.size(); ++i) {
    EXPECT_EQ(sights_[i].milestone, kMilestones[i]) << "milestone " << i << " is " << MilestoneName(kMilestones[i]);
    if (i > 0) {
      // Strictly greater, so two milestones told in the same frame fail.
      EXPECT_GT(sights_[i].frame, sights_[i - 1].frame);
    }
    EXPECT_TRUE(sights_[i].levelActive) << MilestoneName(sights_[i].milestone) << " is told while the level shows";
  }
  const Sight& wood = sights_[0];
  EXPECT_GE(wood.wood, 1) << "the first log is in the backpack";
  EXPECT_LE(wood.wood, 2) << "told on its first rise, not later";
  EXPECT_FALSE(wood.sellerHutShown);

  const Sight& seller = sights_[1];
  EXPECT_TRUE(seller.sellerHutShown);
  EXPECT_FALSE(seller.sellerScaffoldShown) << "told once the scaffold has sunk away, not at the level's payment";
  EXPECT_LT(seller.playerHeight, 1.0f);

  const Sight& lift = sights_[2];
  EXPECT_GT(lift.playerHeight, 5.5f) << "the rider is set down on the plateau";
  EXPECT_FALSE(lift.chainEnded) << "the lift is first ridden to pay for the portal gate";

  const Sight& portal = sights_[3];
  EXPECT_TRUE(portal.chainEnded);
  EXPECT_GT(portal.playerHeight, 5.5f);
  EXPECT_LT(portal.fromPortal, 4.0f) << "the player stands in the gate";
}

TEST_F(MilestonesTest, SavedWoodIsNoFirstWoodUntilTheCountRises) {
  const auto folder = FreshDataFolder("MilestonesTest.SavedWood");
  {
    // The store lives in its own block, so it is closed before the level opens the same folder.
    platform::PreferenceStore store(folder / platform::PreferenceStore::kFileName);
    store.SetInt("Resource_Resource/Wood", 6);
  }
  StartLevelIn(folder);
  Watch();
  Step(120);
  EXPECT_TRUE(sights_.empty()) << "six logs from the last run are not this run's first";
  // Raises the count from the saved six to seven, which is the rise the watcher waits for.
  Wallet().AddResource(BXTags::Resource_Wood, 1);
  Step(1);
  ASSERT_EQ(sights_.size(), 1u);
  EXPECT_EQ(sights_[0].milestone, Milestone::FirstWood);
  EXPECT_EQ(sights_[0].wood, 7);
  Wallet().AddResource(BXTags::Resource_Wood, 1);
  Step(1);
  EXPECT_EQ(sights_.size(), 1u) << "told once";
}

}  // namespace
}  // namespace game::testing
