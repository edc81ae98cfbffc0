/*
 * Checks the generated key tables against the identifiers the code uses to reach them.
 * ExpectedTables pairs the rows each table lists with a handwritten list of its fields, and the
 * parameterized tests compare the two for naming, order and identity. Further tests cover the ids
 * and names across tables, the JSON form of a tag, and rows read by other statics during program
 * load. Much of it compares addresses, because a row stands for one single key object.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/core/keys/KeyJson.h"
#include "game/data/generated/BXButtons.h"
#include "game/data/generated/BXEvents.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXScenes.h"
#include "game/data/generated/BXScenesGroups.h"
#include "game/data/generated/BXScreens.h"
#include "game/data/generated/BXTags.h"
#include "game/data/generated/BXTagsGroups.h"
#include "game/data/generated/BXToggles.h"
#include "nlohmann/json.hpp"

namespace game {
namespace {

// Read while the test program loads, in an order against the tables' own
// file that the language leaves open: a row is built when it is first read.
const std::string kWoodNameReadAtLoad = BXTags::Resource_Wood.Name();
// Holding the scene by value makes this a copy taken during load, so a row that was not yet built
// at that moment would show up later as a wrong name or id.
const std::vector<brevix::BXScene> kScenesReadAtLoad{BXScenes::Levels_Level_1};

// The names and ids come from the databases (the generator's ctest keeps the
// tables equal to them); what is checked here is what the code relies on.
struct ExpectedRow {
  std::string field;  // the identifier as written in code
  const brevix::BXType* key = nullptr;
};

// The field is stringised from the identifier itself, so the naming rule is
// checked on the names the code really uses.
#define ROW(table, field) \
  ExpectedRow { #field, &table::field }

// The two lists come from different sources: rows is what the table reports, expected is written
// by hand below. A key added to a table must therefore be added here too, at the same position.
struct ExpectedTable {
  std::string table;
  std::vector<const brevix::BXType*> rows;  // as the table lists them
  std::vector<ExpectedRow> expected;
};

// Turns a table's own key type into the common base pointer, so that tables of different key types
// fit in one struct. The pointers refer to the tables' keys and own nothing.
template <class K>
std::vector<const brevix::BXType*> RowsOf(std::span<const K* const> rows) {
  return {rows.begin(), rows.end()};
}

// Each call builds the list anew, yet the pointers in it agree between calls because they lead to
// the same key objects. BXToggles is expected to have no rows, so its entry has an empty list
// instead of being left out.
std::vector<ExpectedTable> ExpectedTables() {
  return {
      {"BXTags",
       RowsOf(BXTags::Rows()),
       {
           ROW(BXTags, Player_Player),
           ROW(BXTags, Resource_Money),
           ROW(BXTags, Resource_Wood),
           ROW(BXTags, Resource_Rock),
           ROW(BXTags, CraftTool_Axe),
           ROW(BXTags, CraftTool_Pickaxe),
           ROW(BXTags, Station_Watermill),
           ROW(BXTags, Misc_Empty),
       }},
      {"BXTagsGroups",
       RowsOf(BXTagsGroups::Rows()),
       {
           ROW(BXTagsGroups, Player),
           ROW(BXTagsGroups, Resource),
           ROW(BXTagsGroups, CraftTool),
           ROW(BXTagsGroups, Station),
           ROW(BXTagsGroups, Misc),
       }},
      {"BXEvents",
       RowsOf(BXEvents::Rows()),
       {
           ROW(BXEvents, UI_ShowResourceConversionPopup),
           ROW(BXEvents, UI_ShowUpgradePlayerPopup),
           ROW(BXEvents, UI_UpdateTaskProgress),
           ROW(BXEvents, UI_CloseTaskPopup),
           ROW(BXEvents, UI_ClickTaskPopup),
           ROW(BXEvents, GameTask_UpdateCollectResourceTask),
           ROW(BXEvents, GameTask_UpdateBuildTask),
           ROW(BXEvents, GameTask_UpdateUpgradeBuildingTask),
           ROW(BXEvents, GameTask_UpdateSellResourceTask),
           ROW(BXEvents, GameTask_UpdateUpgradeBackpackTask),
           ROW(BXEvents, GameTask_UpdateUpgradeCraftToolTask),
           ROW(BXEvents, Other_Next_Level),
       }},
      {"BXScreens",
       RowsOf(BXScreens::Rows()),
       {
           ROW(BXScreens, Screens_Loading),
           ROW(BXScreens, Screens_Game),
           ROW(BXScreens, Screens_ResourceConversion),
           ROW(BXScreens, Screens_UpgradePlayer),
           ROW(BXScreens, Screens_Task),
       }},
      {"BXButtons",
       RowsOf(BXButtons::Rows()),
       {
           ROW(BXButtons, Screens_ResourceConversion_Close),
           ROW(BXButtons, Screens_ResourceConversion_Sell),
           ROW(BXButtons, Screens_ResourceConversion_SellAll),
           ROW(BXButtons, Screens_UpgradePlayer_Close),
           ROW(BXButtons, Screens_UpgradePlayer_Upgrade),
           ROW(BXButtons, Screens_Task_Navigate),
       }},
      {"BXToggles", RowsOf(BXToggles::Rows()), {}},
      {"BXScenes", RowsOf(BXScenes::Rows()), {ROW(BXScenes, Levels_Level_1)}},
      {"BXScenesGroups", RowsOf(BXScenesGroups::Rows()), {ROW(BXScenesGroups, Levels)}},
      {"BXPrefabs",
       RowsOf(BXPrefabs::Rows()),
       {
           ROW(BXPrefabs, Craft_Resource_Money),
           ROW(BXPrefabs, Craft_Resource_Wood),
           ROW(BXPrefabs, Craft_Resource_Rock),
           ROW(BXPrefabs, Other_Resource_Label),
       }},
  };
}

#undef ROW

// The generator's rule: "/" and a space become "_" (a doubled underscore would
// make a name C++ reserves).
std::string FieldNameOf(const std::string& rowName) {
  // For example, "Levels/Level 1" becomes "Levels_Level_1": the slash and the space are each
  // replaced by one underscore, and all other characters pass through unchanged.
  std::string field;
  for (const char character : rowName) field += character == '/' || character == ' ' ? '_' : character;
  return field;
}

// 36 characters: lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
bool IsLowercaseGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The hyphens follow from the group lengths: 8 digits fill places 0 to 7, so the first hyphen
    // is at 8, and each group of 4 moves the next one by 5, to 13, 18 and 23. The last 12 digits
    // fill 24 to 35.
    const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphenPlace ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

class GeneratedKeyTable : public ::testing::TestWithParam<ExpectedTable> {};

// Goes through the handwritten fields only, so for a table without any it passes without checking
// a thing; the size check in the next test covers that case.
TEST_P(GeneratedKeyTable, EveryFieldIsNamedAfterItsRow) {
  for (const ExpectedRow& row : GetParam().expected) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(FieldNameOf(row.key->Name()), row.field);
    EXPECT_FALSE(row.key->IsNone());
  }
}

// Compares pointers, not key values, so a table that listed a copy of a key with the same id and
// name would still fail.
TEST_P(GeneratedKeyTable, ListsItsRowsInOrderAsTheSameObjects) {
  const ExpectedTable& table = GetParam();
  ASSERT_EQ(table.rows.size(), table.expected.size());
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    EXPECT_EQ(table.rows[i], table.expected[i].key) << "row " << i;
  }
}

std::string TableName(const ::testing::TestParamInfo<ExpectedTable>& info) { return info.param.table; }

INSTANTIATE_TEST_SUITE_P(KeyTables, GeneratedKeyTable, ::testing::ValuesIn(ExpectedTables()), TableName);

TEST(GeneratedKeyTables, IdsAreLowercaseGuidsUniqueAcrossEveryTableAndNamesUniqueInEach) {
  // This set lives across all tables while names is made anew for each, so two tables may share a
  // row name but never an id.
  std::set<std::string> seen;
  for (const ExpectedTable& table : ExpectedTables()) {
    std::set<std::string> names;
    for (const brevix::BXType* key : table.rows) {
      EXPECT_TRUE(IsLowercaseGuidText(key->Id())) << key->Name();
      // The second member of insert's result is false when the value was already in the set, which
      // is how a repeat is noticed.
      EXPECT_TRUE(seen.insert(key->Id()).second) << "repeated id " << key->Id();
      EXPECT_TRUE(names.insert(key->Name()).second) << table.table << " repeats " << key->Name();
    }
  }
}

TEST(GeneratedKeyTables, ATagReadBackWithAStaleNameEqualsItsRowById) {
  // The name matches no row while the id is that of Wood. Equality, Equals and the hash code must
  // all follow the id, so data saved before a row was renamed still finds its key.
  const nlohmann::ordered_json saved = {{"name", "Resource/Timber"}, {"id", BXTags::Resource_Wood.Id()}};
  const auto readBack = saved.get<brevix::BXTag>();
  EXPECT_TRUE(readBack == BXTags::Resource_Wood);
  EXPECT_TRUE(readBack.Equals(&BXTags::Resource_Wood));
  EXPECT_EQ(readBack.GetHashCode(), BXTags::Resource_Wood.GetHashCode());
  EXPECT_FALSE(readBack == BXTags::Resource_Rock);
}

TEST(GeneratedKeyTables, TagsReachSavedDataInTheirObjectForm) {
  // The cast picks the conversion for the base key type. The ordered JSON type keeps insertion
  // order, so the exact text with name before id can be compared.
  const nlohmann::ordered_json json = static_cast<const brevix::BXType&>(BXTags::Resource_Money);
  EXPECT_EQ(json.dump(), R"({"name":"Resource/Money","id":"49cd97ae-7d35-491c-ab80-9ff97cead065"})");
}

TEST(GeneratedKeyTables, ARowReadByAnotherStaticAtLoadIsAlreadyItsKey) {
  EXPECT_EQ(kWoodNameReadAtLoad, "Resource/Wood");
  ASSERT_EQ(kScenesReadAtLoad.size(), 1u);
  EXPECT_EQ(kScenesReadAtLoad[0].Id(), "cd15f76f-2312-4154-9f63-41d73493d028");
  EXPECT_EQ(kScenesReadAtLoad[0].Name(), "Levels/Level 1");
}

TEST(GeneratedKeyTables, EveryReadOfARowIsTheOneKey) {
  // Binding a reference yields the key itself, not a temporary. The address-of operator on the row
  // and its Get must lead to that same object, which the pointer comparisons in this file depend
  // on.
  const brevix::BXTag& first = BXTags::Resource_Wood;
  const brevix::BXTag& again = BXTags::Resource_Wood;
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(&BXTags::Resource_Wood, &first) << "the address of a row is its key's";
  EXPECT_EQ(&BXTags::Resource_Wood.Get(), &first);
}

}  // namespace
}  // namespace game
