/*
 * Covers lookups in the craft resource, craft tool and backpack databases, each built in memory
 * from a few records. Records are found by tag id, and upgrade levels are zero-based indexes that
 * are clamped into the level table. The databases treat a miss differently: an unknown resource
 * gives neutral values, while an unknown tool raises an error that names the tag. Empty tables and
 * records without levels are tested separately, because clamping has no valid index to settle on
 * there.
 */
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
      {"Money", BXTags::Resource_Money, BXPrefabs::Craft_Resource_Money, "sprites/money.png", 1},
      {"Wood", BXTags::Resource_Wood, BXPrefabs::Craft_Resource_Wood, "sprites/wood.png", 2},
      {"Rock", BXTags::Resource_Rock, BXPrefabs::Craft_Resource_Rock, "sprites/rock.png", 3},
  });
}

CraftToolsDatabase Tools() {
  return CraftToolsDatabase({
      {"Axe", BXTags::CraftTool_Axe, {{0, 0.5f}, {0, 1.0f}, {30, 1.5f}, {80, 2.5f}}},
      {"Pickaxe", BXTags::CraftTool_Pickaxe, {{0, 0.5f}, {0, 1.0f}, {30, 1.5f}, {80, 2.5f}}},
  });
}

// Three levels, so the clamping cases can expect indexes 0 to 2.
BackpackDatabase Backpack() {
  return BackpackDatabase({BXTags::Resource_Wood, BXTags::Resource_Rock}, {{0, 10}, {25, 20}, {70, 35}});
}

TEST(CraftResourcesDatabase, GivesTheRecordOfEachTag) {
  const CraftResourcesDatabase database = Resources();
  EXPECT_EQ(database.Title(), "Craft Resources Database");
  EXPECT_EQ(database.RemoteKey(), "");
  ASSERT_EQ(database.CraftResourceData().size(), 3u);
  EXPECT_EQ(database.GetPrice(BXTags::Resource_Rock), 3);
  EXPECT_EQ(database.GetIcon(BXTags::Resource_Wood), "sprites/wood.png");
  EXPECT_TRUE(database.GetPrefab(BXTags::Resource_Money) == BXPrefabs::Craft_Resource_Money);
  const CraftResourceData* wood = database.FindCraftResourceData(BXTags::Resource_Wood);
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->ResourceName(), "Wood");
  // The address is compared, not the content: the lookup returns a pointer into the database's own
  // table. It must not be used after the database is gone.
  EXPECT_EQ(wood, &database.CraftResourceData()[1]);
}

TEST(CraftResourcesDatabase, MatchesTagsByIdWhateverTheirName) {
  const CraftResourcesDatabase database = Resources();
  // The id is Rock's but the name is different, as when a tag was renamed after data was saved
  // with it. The price of 3 shows that the name plays no part in the match.
  const BXTag staleName(BXTags::Resource_Rock.Id(), "Resource/Stone");
  EXPECT_EQ(database.GetPrice(staleName), 3);
}

TEST(CraftResourcesDatabase, AnUnknownTagGivesNoRecordZeroNoSpriteAndANonePrefab) {
  const CraftResourcesDatabase filled = Resources();
  const CraftResourcesDatabase empty;
  // Three kinds of miss: a valid tag from another group, a tag with no id at all, and one whose id
  // is just spaces. Each is tried on a filled and on a default-constructed database.
  const BXTag unknowns[] = {BXTags::CraftTool_Axe, BXTag(), BXTag("   ", "Resource/Blank")};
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
  // The record and the tag looked up are both unset, so a plain comparison of ids would match them
  // and return the price of 9. An unset tag must count as a miss.
  const CraftResourcesDatabase database({{"Unset", BXTag(), BXPrefabs::Craft_Resource_Wood, "sprites/x.png", 9}});
  EXPECT_EQ(database.FindCraftResourceData(BXTag()), nullptr);
  EXPECT_EQ(database.GetPrice(BXTag()), 0);
}

// Both level tests share these cases, so each needs a table of exactly three levels.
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
  // A tool table of its own with three levels, because the one from Tools has four and level 3
  // would be valid there.
  const CraftToolsDatabase database({{"Axe", BXTags::CraftTool_Axe, {{0, 1.0f}, {30, 1.5f}, {80, 2.5f}}}});
  EXPECT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool_Axe, GetParam().level),
            database.CraftToolsData()[0].UpgradesData()[static_cast<std::size_t>(GetParam().expectedIndex)]);
}

// Level 3 is the first past the end and becomes 2, and level -1 becomes 0. The values of about a
// billion in either direction check that the clamping holds far outside the table.
INSTANTIATE_TEST_SUITE_P(Levels, ClampedLevelLookup,
                         ::testing::Values(ClampCase{-5, 0}, ClampCase{-1, 0}, ClampCase{0, 0}, ClampCase{1, 1},
                                           ClampCase{2, 2}, ClampCase{3, 2}, ClampCase{1 << 30, 2},
                                           ClampCase{-(1 << 30), 0}));

TEST(BackpackDatabase, HoldsItsTagsAndLevels) {
  const BackpackDatabase database = Backpack();
  EXPECT_EQ(database.Title(), "Backpack");
  EXPECT_EQ(database.GetBackpackLevelsCount(), 3);
  ASSERT_EQ(database.BackpackResourceTags().size(), 2u);
  EXPECT_TRUE(database.BackpackResourceTags()[1] == BXTags::Resource_Rock);
  // Level 1 is the second entry of the table, with price 25 and capacity 20.
  EXPECT_EQ(database.GetBackpackUpgradeData(1).Price(), 25);
  EXPECT_EQ(database.GetBackpackUpgradeData(1).Capacity(), 20);
}

// With no levels, the last index would be -1, so clamping alone could not give a valid position.
// The lookup has to return a default record for all levels instead.
TEST(BackpackDatabase, AnEmptyLevelTableGivesAnEmptyRecord) {
  const BackpackDatabase database;
  EXPECT_EQ(database.GetBackpackLevelsCount(), 0);
  for (const int level : {-1, 0, 1, 7}) EXPECT_EQ(database.GetBackpackUpgradeData(level), BackpackUpgradeData());
  EXPECT_EQ(database.GetBackpackUpgradeData(0).Capacity(), 0);
}

TEST(CraftToolsDatabase, GivesEachToolsLevelTable) {
  const CraftToolsDatabase database = Tools();
  EXPECT_EQ(database.Title(), "Craft Tools Database");
  EXPECT_EQ(database.GetCraftToolData(BXTags::CraftTool_Pickaxe).ToolName(), "Pickaxe");
  EXPECT_EQ(database.GetCraftToolLevelsCount(BXTags::CraftTool_Axe), 4);
  // Level 3 is the last of the axe's four entries and is returned without clamping.
  EXPECT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool_Axe, 3), CraftToolUpgradeData(80, 2.5f));
  EXPECT_FLOAT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool_Pickaxe, 2).HitPower(), 1.5f);
}

TEST(CraftToolsDatabase, AnUnknownToolIsAnErrorNamingTheTag) {
  const CraftToolsDatabase filled = Tools();
  const CraftToolsDatabase empty;
  for (const CraftToolsDatabase* database : {&filled, &empty}) {
    // The find method is the one to use when a tool may be absent, since it returns null where the
    // get methods throw.
    EXPECT_EQ(database->FindCraftToolData(BXTags::Resource_Wood), nullptr);
    try {
      (void)database->GetCraftToolData(BXTags::Resource_Wood);
      // Reached when the call returns normally. Without it, a missing exception would pass
      // unnoticed, because the message check sits in the handler.
      ADD_FAILURE() << "no error for an unknown tool";
    } catch (const CraftToolNotFoundError& error) {
      EXPECT_STREQ(error.what(), "Can't find craft tool in database: Resource/Wood");
    }
    // The level count and the upgrade lookup throw as well, so an unknown tool cannot be mistaken
    // for one that has no levels.
    EXPECT_THROW((void)database->GetCraftToolLevelsCount(BXTags::Resource_Wood), CraftToolNotFoundError);
    EXPECT_THROW((void)database->GetCraftToolUpgradeData(BXTags::Resource_Wood, 1), CraftToolNotFoundError);
  }
}

TEST(CraftToolsDatabase, AToolWithoutLevelsGivesAnEmptyRecord) {
  // The tool is known but its level table is empty. That is not an error: the count is 0 and each
  // level tried gives a default record.
  const CraftToolsDatabase database({{"Axe", BXTags::CraftTool_Axe, {}}});
  EXPECT_EQ(database.GetCraftToolLevelsCount(BXTags::CraftTool_Axe), 0);
  for (const int level : {-1, 0, 1, 4}) {
    EXPECT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool_Axe, level), CraftToolUpgradeData());
  }
}

TEST(CraftToolsDatabase, TheFirstRecordOfATagWins) {
  const CraftToolsDatabase database({
      {"First", BXTags::CraftTool_Axe, {{1, 1.0f}}},
      {"Second", BXTag(BXTags::CraftTool_Axe.Id(), "CraftTool/Old Axe"), {{2, 2.0f}}},
  });
  EXPECT_EQ(database.GetCraftToolData(BXTags::CraftTool_Axe).ToolName(), "First");
}

}  // namespace
}  // namespace game
