#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/BackpackDatabase.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/data/CraftToolNotFoundError.h"
#include "game/data/CraftToolsDatabase.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXTags.h"

namespace game {
namespace {

using brevix::BXTag;

CraftResourcesDatabase Resources() {
  return CraftResourcesDatabase({
      {"Money", BXTags::Resource__Money, BXPrefabs::Craft_Resource__Money, "sprites/money.png", 1},
      {"Wood", BXTags::Resource__Wood, BXPrefabs::Craft_Resource__Wood, "sprites/wood.png", 2},
      {"Rock", BXTags::Resource__Rock, BXPrefabs::Craft_Resource__Rock, "sprites/rock.png", 3},
  });
}

CraftToolsDatabase Tools() {
  return CraftToolsDatabase({
      {"Axe", BXTags::CraftTool__Axe, {{0, 0.5f}, {0, 1.0f}, {30, 1.5f}, {80, 2.5f}}},
      {"Pickaxe", BXTags::CraftTool__Pickaxe, {{0, 0.5f}, {0, 1.0f}, {30, 1.5f}, {80, 2.5f}}},
  });
}

BackpackDatabase Backpack() {
  return BackpackDatabase({BXTags::Resource__Wood, BXTags::Resource__Rock}, {{0, 10}, {25, 20}, {70, 35}});
}

TEST(CraftResourcesDatabase, GivesTheRecordOfEachTag) {
  const CraftResourcesDatabase database = Resources();
  EXPECT_EQ(database.Title(), "Craft Resources Database");
  EXPECT_EQ(database.RemoteKey(), "");
  ASSERT_EQ(database.CraftResourceData().size(), 3u);
  EXPECT_EQ(database.GetPrice(BXTags::Resource__Rock), 3);
  EXPECT_EQ(database.GetIcon(BXTags::Resource__Wood), "sprites/wood.png");
  EXPECT_TRUE(database.GetPrefab(BXTags::Resource__Money) == BXPrefabs::Craft_Resource__Money);
  const CraftResourceData* wood = database.FindCraftResourceData(BXTags::Resource__Wood);
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->ResourceName(), "Wood");
  EXPECT_EQ(wood, &database.CraftResourceData()[1]);
}

TEST(CraftResourcesDatabase, MatchesTagsByIdWhateverTheirName) {
  const CraftResourcesDatabase database = Resources();
  const BXTag staleName(BXTags::Resource__Rock.Id(), "Resource/Stone");
  EXPECT_EQ(database.GetPrice(staleName), 3);
}

TEST(CraftResourcesDatabase, AnUnknownTagGivesNoRecordZeroNoSpriteAndANonePrefab) {
  const CraftResourcesDatabase filled = Resources();
  const CraftResourcesDatabase empty;
  const BXTag unknowns[] = {BXTags::CraftTool__Axe, BXTag(), BXTag("   ", "Resource/Blank")};
  for (const CraftResourcesDatabase* database : {&filled, &empty}) {
    for (const BXTag& tag : unknowns) {
      SCOPED_TRACE(tag.Name());
      EXPECT_EQ(database->FindCraftResourceData(tag), nullptr);
      EXPECT_EQ(database->GetPrice(tag), 0);
      EXPECT_EQ(database->GetIcon(tag), "");
      EXPECT_TRUE(database->GetPrefab(tag).IsNone());
    }
  }
}

TEST(CraftResourcesDatabase, ANoneTagDoesNotFindARecordAuthoredWithoutATag) {
  const CraftResourcesDatabase database({{"Unset", BXTag(), BXPrefabs::Craft_Resource__Wood, "sprites/x.png", 9}});
  EXPECT_EQ(database.FindCraftResourceData(BXTag()), nullptr);
  EXPECT_EQ(database.GetPrice(BXTag()), 0);
}

struct ClampCase {
  int level;
  int expectedIndex;
};

class ClampedLevelLookup : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampedLevelLookup, BackpackLevelsAreClampedIntoTheTable) {
  const BackpackDatabase database = Backpack();
  EXPECT_EQ(database.GetBackpackUpgradeData(GetParam().level),
            database.BackpackUpgradesData()[static_cast<std::size_t>(GetParam().expectedIndex)]);
}

TEST_P(ClampedLevelLookup, ToolLevelsAreClampedIntoTheToolsTable) {
  const CraftToolsDatabase database({{"Axe", BXTags::CraftTool__Axe, {{0, 1.0f}, {30, 1.5f}, {80, 2.5f}}}});
  EXPECT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool__Axe, GetParam().level),
            database.CraftToolsData()[0].UpgradesData()[static_cast<std::size_t>(GetParam().expectedIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClampedLevelLookup,
                         ::testing::Values(ClampCase{-5, 0}, ClampCase{-1, 0}, ClampCase{0, 0}, ClampCase{1, 1},
                                           ClampCase{2, 2}, ClampCase{3, 2}, ClampCase{1 << 30, 2},
                                           ClampCase{-(1 << 30), 0}));

TEST(BackpackDatabase, HoldsItsTagsAndLevels) {
  const BackpackDatabase database = Backpack();
  EXPECT_EQ(database.Title(), "Backpack");
  EXPECT_EQ(database.GetBackpackLevelsCount(), 3);
  ASSERT_EQ(database.BackpackResourceTags().size(), 2u);
  EXPECT_TRUE(database.BackpackResourceTags()[1] == BXTags::Resource__Rock);
  EXPECT_EQ(database.GetBackpackUpgradeData(1).Price(), 25);
  EXPECT_EQ(database.GetBackpackUpgradeData(1).Capacity(), 20);
}

TEST(BackpackDatabase, AnEmptyLevelTableGivesAnEmptyRecord) {
  const BackpackDatabase database;
  EXPECT_EQ(database.GetBackpackLevelsCount(), 0);
  for (const int level : {-1, 0, 1, 7}) EXPECT_EQ(database.GetBackpackUpgradeData(level), BackpackUpgradeData());
  EXPECT_EQ(database.GetBackpackUpgradeData(0).Capacity(), 0);
}

TEST(CraftToolsDatabase, GivesEachToolsLevelTable) {
  const CraftToolsDatabase database = Tools();
  EXPECT_EQ(database.Title(), "Craft Tools Database");
  EXPECT_EQ(database.GetCraftToolData(BXTags::CraftTool__Pickaxe).ToolName(), "Pickaxe");
  EXPECT_EQ(database.GetCraftToolLevelsCount(BXTags::CraftTool__Axe), 4);
  EXPECT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool__Axe, 3), CraftToolUpgradeData(80, 2.5f));
  EXPECT_FLOAT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool__Pickaxe, 2).HitPower(), 1.5f);
}

TEST(CraftToolsDatabase, AnUnknownToolIsAnErrorNamingTheTag) {
  const CraftToolsDatabase filled = Tools();
  const CraftToolsDatabase empty;
  for (const CraftToolsDatabase* database : {&filled, &empty}) {
    EXPECT_EQ(database->FindCraftToolData(BXTags::Resource__Wood), nullptr);
    try {
      (void)database->GetCraftToolData(BXTags::Resource__Wood);
      ADD_FAILURE() << "no error for an unknown tool";
    } catch (const CraftToolNotFoundError& error) {
      EXPECT_STREQ(error.what(), "Can't find craft tool in database: Resource/Wood");
    }
    EXPECT_THROW((void)database->GetCraftToolLevelsCount(BXTags::Resource__Wood), CraftToolNotFoundError);
    EXPECT_THROW((void)database->GetCraftToolUpgradeData(BXTags::Resource__Wood, 1), CraftToolNotFoundError);
  }
}

TEST(CraftToolsDatabase, AToolWithoutLevelsGivesAnEmptyRecord) {
  const CraftToolsDatabase database({{"Axe", BXTags::CraftTool__Axe, {}}});
  EXPECT_EQ(database.GetCraftToolLevelsCount(BXTags::CraftTool__Axe), 0);
  for (const int level : {-1, 0, 1, 4}) {
    EXPECT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool__Axe, level), CraftToolUpgradeData());
  }
}

TEST(CraftToolsDatabase, TheFirstRecordOfATagWins) {
  const CraftToolsDatabase database({
      {"First", BXTags::CraftTool__Axe, {{1, 1.0f}}},
      {"Second", BXTag(BXTags::CraftTool__Axe.Id(), "CraftTool/Old Axe"), {{2, 2.0f}}},
  });
  EXPECT_EQ(database.GetCraftToolData(BXTags::CraftTool__Axe).ToolName(), "First");
}

}  // namespace
}  // namespace game
