#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/UpgradableBuildingsContainer.h"
#include "game/world/components/UpgradableBuilding.h"

namespace game::testing {
namespace {

const brevix::BXTag& kWood = BXTags::Resource_Wood;
const brevix::BXTag& kRock = BXTags::Resource_Rock;

// Each tree and rock gives four units before it falls, so the workshop is
// priced here at what one tree and one rock give (level 1) and one more tree
// (level 2): the walk stays a few seconds of frames.
constexpr int kGiven = 4;

// From the spawn point (0, 0, -6): beside Tree 1, as the gathering test stands.
constexpr const char* kToTree1 = "joystick 0 1 26\njoystick -1 0 70\n";
// From beside Tree 1: right past the spawn and down, beside Rock 1 at (7, 0, -5).
constexpr const char* kTree1ToRock1 = "joystick 0 -1 13\njoystick 1 0 140\n";
// From beside Rock 1: left along the front of the spawn, then up into the
// workshop's zone, keeping clear of the house's.
constexpr const char* kRock1ToWorkshop = "joystick -1 0 120\njoystick 0 1 50\n";
// From the workshop's zone: down and left, beside Tree 2 at (-9, 0, -8).
constexpr const char* kWorkshopToTree2 = "joystick 0 -1 88\njoystick -1 0 46\n";
// And back the same way.
constexpr const char* kTree2ToWorkshop = "joystick 1 0 46\njoystick 0 1 88\n";

// Level 1 played headless from a fresh data folder: the player gathers wood
// and rock, carries them into the workshop's zone, builds it and upgrades it,
// and a new run on the same folder finds it upgraded.
class WorkshopTest : public LevelFixture {
 protected:
  void Start(const std::filesystem::path& folder) {
    StartLevelIn(folder);
    container_ = brevix::BXContextRoot::Container();
    const auto* entity = Root("Workshop").GetBehaviour<brevix::BXEntity>();
    world_ = entity->World();
    workshop_ = entity->PackedEntity().id;
    wallet_ = container_->Resolve<CraftResourcesService>();
    builds_ = 0;
    upgrades_.clear();
    auto* events = container_->Resolve<brevix::IBXEventsService>();
    GameEvents::GameTask_UpdateBuildTask.AddListener(
        *events, [this](const brevix::BXEvent&, platform::GameObject* const& building) {
          if (building == &Root("Workshop")) ++builds_;
        });
    GameEvents::GameTask_UpdateUpgradeBuildingTask.AddListener(
        *events, [this](const brevix::BXEvent&, platform::GameObject* const& building, const int& level) {
          if (building == &Root("Workshop")) upgrades_.push_back(level);
        });
  }

  void PriceTheWorkshop() const {
    auto& levels = Workshop().upgradesData;
    ASSERT_EQ(levels.size(), 3u);
    auto& build = levels[1].upgradePricesData;
    ASSERT_EQ(build.size(), 2u);
    ASSERT_EQ(build[0].resourceTag, kWood);
    ASSERT_EQ(build[1].resourceTag, kRock);
    build[0].price = kGiven;
    build[1].price = kGiven;
    auto& upgrade = levels[2].upgradePricesData;
    ASSERT_EQ(upgrade.size(), 1u);
    ASSERT_EQ(upgrade[0].resourceTag, kWood);
    upgrade[0].price = kGiven;
  }

  [[nodiscard]] UpgradableBuilding& Workshop() const { return world_->GetPool<UpgradableBuilding>().Get(workshop_); }
  [[nodiscard]] int Paid(const brevix::BXTag& tag) const {
    const auto& counts = Workshop().currentResourceCounts;
    const auto found = counts.find(tag);
    return found != counts.end() ? found->second : 0;
  }
  [[nodiscard]] int Held(const brevix::BXTag& tag) const { return wallet_->GetResourceCount(tag); }

  // Plays `steps` to their end, then stands until `done` holds.
  int WalkThenStandUntil(const char* steps, const std::function<bool()>& done, int maxFrames = 900) {
    Play(steps);
    return StepUntil([&] { return script->Finished() && done(); }, maxFrames);
  }

  [[nodiscard]] static int SavedCount(const UpgradableBuildingContainer& record, const brevix::BXTag& tag) {
    for (const auto& count : record.currentResourcesCounts) {
      if (count.resourceTagName == tag) return count.count;
    }
    return 0;
  }

  brevix::BXContainer* container_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Entity workshop_ = -1;
  CraftResourcesService* wallet_ = nullptr;
  int builds_ = 0;
  std::vector<int> upgrades_;
};

TEST_F(WorkshopTest, GatheredWoodAndRockBuildTheWorkshopThenUpgradeItAndARestartFindsItUpgraded) {
  const auto folder = FreshDataFolder("WorkshopTest.build");
  Start(folder);
  ASSERT_FALSE(HasFailure());
  PriceTheWorkshop();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(Workshop().currentLevel, 0);
  EXPECT_FALSE(SavedRecord("Workshop").has_value()) << "a fresh folder holds no record";

  ASSERT_GE(WalkThenStandUntil(kToTree1, [&] { return Held(kWood) == kGiven; }), 0) << "Tree 1 gave no four logs";
  ASSERT_GE(WalkThenStandUntil(kTree1ToRock1, [&] { return Held(kRock) == kGiven; }), 0) << "Rock 1 gave no four";
  EXPECT_EQ(Held(kWood), kGiven);
  EXPECT_EQ(Paid(kWood) + Paid(kRock), 0) << "nothing is paid on the way";

  // Into the zone: both prices paid in, and the workshop stands.
  ASSERT_GE(WalkThenStandUntil(kRock1ToWorkshop, [&] { return Workshop().currentLevel == 1; }), 0)
      << "the workshop was not built; paid " << Paid(kWood) << " wood, " << Paid(kRock) << " rock";
  EXPECT_EQ(Held(kWood), 0);
  EXPECT_EQ(Held(kRock), 0);
  EXPECT_EQ(Paid(kWood), 0) << "the price is taken from what was paid";
  EXPECT_EQ(Paid(kRock), 0);
  EXPECT_EQ(builds_, 1);
  EXPECT_TRUE(upgrades_.empty());
  ASSERT_NE(Workshop().upgradesData.at(1).buildingObject.Get(), nullptr);
  EXPECT_TRUE(Workshop().upgradesData.at(1).buildingObject->ActiveSelf()) << "the shed stands";
  auto saved = SavedRecord("Workshop");
  ASSERT_TRUE(saved.has_value()) << "the built workshop is saved in the frame it is built";
  EXPECT_EQ(saved->currentLevel, 1);
  EXPECT_EQ(SavedCount(*saved, kWood), 0);
  EXPECT_EQ(SavedCount(*saved, kRock), 0);

  // One more tree's wood, carried back: the upgrade.
  ASSERT_GE(WalkThenStandUntil(kWorkshopToTree2, [&] { return Held(kWood) == kGiven; }), 0)
      << "Tree 2 gave no four logs";
  EXPECT_EQ(Workshop().currentLevel, 1);
  ASSERT_GE(WalkThenStandUntil(kTree2ToWorkshop, [&] { return Workshop().currentLevel == 2; }), 0)
      << "the workshop was not upgraded; paid " << Paid(kWood) << " wood";
  EXPECT_EQ(Held(kWood), 0);
  EXPECT_EQ(Paid(kWood), 0);
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(upgrades_, std::vector<int>{2});
  ASSERT_NE(Workshop().upgradesData.at(2).buildingObject.Get(), nullptr);
  EXPECT_TRUE(Workshop().upgradesData.at(2).buildingObject->ActiveSelf()) << "the larger workshop stands";
  EXPECT_FALSE(Workshop().upgradesData.at(1).buildingObject->ActiveSelf()) << "in place of the shed";
  saved = SavedRecord("Workshop");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->currentLevel, 2);
  EXPECT_EQ(SavedCount(*saved, kWood), 0);
  ASSERT_TRUE(errors.empty()) << errors.front();

  // The same data folder, a new run.
  game.reset();
  Start(folder);
  ASSERT_FALSE(HasFailure());
  Engine().Step();
  EXPECT_EQ(Workshop().currentLevel, 2);
  EXPECT_TRUE(Workshop().upgradesData.at(2).buildingObject->ActiveSelf());
  EXPECT_FALSE(Workshop().upgradesData.at(1).buildingObject->ActiveSelf());
  EXPECT_EQ(Paid(kWood), 0);
  EXPECT_EQ(Held(kWood), 0);
  EXPECT_EQ(Held(kRock), 0);
  EXPECT_EQ(builds_, 0) << "a restored level 2 is told as an upgrade";
  EXPECT_EQ(upgrades_, std::vector<int>{2});
  ASSERT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game::testing
