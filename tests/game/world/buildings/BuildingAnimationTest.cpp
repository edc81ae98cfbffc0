/*
 * Checks how payments towards a building turn into a construction stage, first by calling
 * ConstructionStage directly and then through BuildingAnimationSystem, which writes the stage to a
 * fake animator frame by frame. Site builds the building data for both. MakeSite puts it into the
 * world together with an animation and an animator, after which a test changes the counts or the
 * level and runs frames. The animator is switched off only when the animation asks for it and the
 * entity carries IsBuildingEvent.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/data/generated/BXTags.h"
#include "game/world/buildings/BuildingAnimationSystem.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/BuildingAnimation.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/UpgradableBuilding.h"

namespace game::world_test {
namespace {

using brevix::BXTag;

// Makes a building of two levels whose prices all belong to level 1, with level 0 left without
// any. The prices alternate between wood and rock, so {20, 20} means 20 wood and 20 rock, 40 units
// in all.
UpgradableBuilding Site(std::vector<int> levelOnePrices, std::vector<std::pair<BXTag, int>> paid, int level = 0) {
  UpgradableBuilding building;
  building.upgradesData.resize(2);
  const BXTag tags[] = {BXTags::Resource_Wood, BXTags::Resource_Rock};
  for (std::size_t i = 0; i < levelOnePrices.size(); ++i) {
    UpgradePriceData price;
    price.resourceTag = tags[i % 2];
    price.price = levelOnePrices[i];
    building.upgradesData[1].upgradePricesData.push_back(price);
  }
  // Assigns the counts, so a tag listed twice keeps its last count, not the sum.
  for (const auto& [tag, count] : paid) building.currentResourceCounts[tag] = count;
  building.currentLevel = level;
  return building;
}

struct StageCase {
  std::string name;
  std::vector<int> prices;
  std::vector<std::pair<BXTag, int>> paid;
  int steps = 4;
  float expected = 0.0f;
};
// gtest finds this by argument lookup and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

class ConstructionStageTest : public ::testing::TestWithParam<StageCase> {};

// The stage is the share paid of the whole price, times the number of steps. With 40 units and 4
// steps a stage takes 10 units, so 5 wood and 20 rock give 25 / 10 = 2.5.
TEST_P(ConstructionStageTest, StagesSplitTheLevelOnePriceEvenly) {
  EXPECT_FLOAT_EQ(ConstructionStage(Site(GetParam().prices, GetParam().paid), GetParam().steps), GetParam().expected);
}

const BXTag& kWood = BXTags::Resource_Wood;
const BXTag& kRock = BXTags::Resource_Rock;

// The later cases mark the edges: 30 paid of 10 stops at stage 4, a total price of 0 counts as
// fully built instead of dividing by zero, and 0 steps give 0. Rock paid towards a price in wood
// still counts, so 10 of 20 gives 2.
INSTANTIATE_TEST_SUITE_P(Cases, ConstructionStageTest,
                         ::testing::Values(StageCase{"NothingPaid", {20, 20}, {}, 4, 0.0f},
                                           StageCase{"TenUnitsAStage", {20, 20}, {{kWood, 10}}, 4, 1.0f},
                                           StageCase{"EveryKindCounts", {20, 20}, {{kWood, 5}, {kRock, 20}}, 4, 2.5f},
                                           StageCase{"UnpricedKindsCountToo", {20}, {{kRock, 10}}, 4, 2.0f},
                                           StageCase{"ASurplusHoldsTheLastStage", {10}, {{kWood, 30}}, 4, 4.0f},
                                           StageCase{"AFreeLevelIsBuilt", {0}, {}, 4, 4.0f},
                                           StageCase{"NoStages", {20}, {{kWood, 10}}, 0, 0.0f}),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; });

class BuildingAnimationTest : public WorldFixture {
 protected:
  BuildingAnimationTest() { AddList<BuildingAnimationSystem>(ListStage::Late); }

  // Must run before Stage or Building is used, since both rely on the members it sets. The four
  // steps match the parameterised cases, so their numbers carry over.
  void MakeSite(UpgradableBuilding building, bool deactivate = true) {
    site_ = NewEntity();
    World().GetPool<UpgradableBuilding>().Add(site_) = std::move(building);
    BuildingAnimation& animation = World().GetPool<BuildingAnimation>().Add(site_);
    animation.stepsCount = 4;
    animation.deactivateAnimator = deactivate;
    animatorObject_ = &engine.CreateGameObject("Site");
    animator_ = &animatorObject_->AddBehaviour<FakeAnimator>();
    World().GetPool<AnimatorRef>().Add(site_).instance = animator_;
  }
  [[nodiscard]] float Stage() const { return animator_->GetFloat(AnimatorHashStrings::BuildingStage_f); }
  UpgradableBuilding& Building() const { return World().GetPool<UpgradableBuilding>().Get(site_); }

  platform::ecs::Entity site_ = -1;
  platform::GameObject* animatorObject_ = nullptr;
  FakeAnimator* animator_ = nullptr;
};

TEST_F(BuildingAnimationTest, TheSiteFollowsThePaymentThenHoldsTheLastStageAndStopsOnceSignalled) {
  MakeSite(Site({20, 20}, {}));
  Frames(1);
  EXPECT_FLOAT_EQ(Stage(), 0.0f);
  // 15 of 40 units is one and a half stages of 10.
  Building().currentResourceCounts[kWood] = 15;
  Frames(1);
  EXPECT_FLOAT_EQ(Stage(), 1.5f);

  // With the counts cleared, the payment alone would give stage 0. The 4 expected next must come
  // from the level having reached 1.
  Building().currentResourceCounts.clear();
  Building().currentLevel = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(Stage(), 4.0f);
  EXPECT_TRUE(animator_->IsAnimatorEnabled()) << "runs on until the built state is signalled";
  // Further frames show that reaching the level isn't enough to stop the animator, however long it
  // lasts. Only the component added next does that.
  Frames(3);
  EXPECT_TRUE(animator_->IsAnimatorEnabled());
  World().GetPool<IsBuildingEvent>().Add(site_);
  Frames(1);
  EXPECT_FALSE(animator_->IsAnimatorEnabled());
}

// The site is at level 1 and signalled from the start, so the false passed for deactivateAnimator
// is the one thing that keeps the animator on.
TEST_F(BuildingAnimationTest, ABuiltSiteThatKeepsItsAnimatorLeavesItRunning) {
  MakeSite(Site({20}, {}, 1), false);
  World().GetPool<IsBuildingEvent>().Add(site_);
  Frames(3);
  EXPECT_FLOAT_EQ(Stage(), 4.0f);
  EXPECT_TRUE(animator_->IsAnimatorEnabled());
}

TEST_F(BuildingAnimationTest, AnInactiveSiteKeepsItsLastValueUntilShown) {
  MakeSite(Site({20, 20}, {{kWood, 10}}));
  Frames(1);
  // 10 of 40 units is stage 1. The test stops here on a mismatch, because the later checks compare
  // with this value.
  ASSERT_FLOAT_EQ(Stage(), 1.0f);
  animatorObject_->SetActive(false);
  // Brings the payment to 20 units, worth stage 2, while the object is inactive. The animator must
  // stay at 1 until the object is active again and a frame has run.
  Building().currentResourceCounts[kRock] = 10;
  Frames(2);
  EXPECT_FLOAT_EQ(Stage(), 1.0f);
  animatorObject_->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(Stage(), 2.0f);
}

TEST_F(BuildingAnimationTest, ABuildingWithOneLevelIsLeftAlone) {
  UpgradableBuilding single;
  // With a single level there is no entry at index 1 to take a price from. The value 9 lies
  // outside the range 0 to 4, so any write by the system would show.
  single.upgradesData.resize(1);
  MakeSite(single);
  animator_->SetFloat(AnimatorHashStrings::BuildingStage_f, 9.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(Stage(), 9.0f);
}

}  // namespace
}  // namespace game::world_test
