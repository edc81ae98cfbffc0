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

struct ExpectedRow {
  std::string field;  // the identifier as written in code
  const brevix::BXType* key = nullptr;
  std::string name;
  std::string id;
};

// The field is stringised from the identifier itself, so the naming rule is
// checked on the names the code really uses.
#define ROW(table, field, name, id) \
  ExpectedRow { #field, &table::field, name, id }

struct ExpectedTable {
  std::string table;
  std::vector<const brevix::BXType*> rows;  // as the table lists them
  std::vector<ExpectedRow> expected;
};

template <class K>
std::vector<const brevix::BXType*> RowsOf(std::span<const K* const> rows) {
  return {rows.begin(), rows.end()};
}

std::vector<ExpectedTable> ExpectedTables() {
  return {
      {"BXTags",
       RowsOf(BXTags::Rows()),
       {
           ROW(BXTags, Player__Player, "Player/Player", "185b570c-2a4d-423c-a690-a3ef3486b6f1"),
           ROW(BXTags, Resource__Money, "Resource/Money", "49cd97ae-7d35-491c-ab80-9ff97cead065"),
           ROW(BXTags, Resource__Wood, "Resource/Wood", "828d4258-af7b-4820-adbe-62999a1b28d2"),
           ROW(BXTags, Resource__Rock, "Resource/Rock", "7c7a0858-ddb7-46a2-b485-e957adeac1cc"),
           ROW(BXTags, CraftTool__Axe, "CraftTool/Axe", "1b7704ff-1f11-4c50-82c3-aa691a687923"),
           ROW(BXTags, CraftTool__Pickaxe, "CraftTool/Pickaxe", "254a4696-2951-4fef-8dfc-524878421ff5"),
           ROW(BXTags, Station__Watermill, "Station/Watermill", "4902aae8-82c5-4306-aa35-906b9c50af44"),
           ROW(BXTags, Misc__Empty, "Misc/Empty", "739f89ac-2bc2-4628-87a0-7481e6abd18b"),
       }},
      {"BXTagsGroups",
       RowsOf(BXTagsGroups::Rows()),
       {
           ROW(BXTagsGroups, Player, "Player", "c3d70f00-e455-4659-93e2-4bfa0ac2be58"),
           ROW(BXTagsGroups, Resource, "Resource", "88dcb7a6-e17f-45da-b974-80382ad1d786"),
           ROW(BXTagsGroups, CraftTool, "CraftTool", "c3ee15e1-7962-4c16-9c51-ce6fd165feea"),
           ROW(BXTagsGroups, Station, "Station", "11516aeb-3cbf-4843-981f-e6bf519cf17c"),
           ROW(BXTagsGroups, Misc, "Misc", "31be37dc-04de-414a-983a-74285d7e471e"),
       }},
      {"BXEvents",
       RowsOf(BXEvents::Rows()),
       {
           ROW(BXEvents, UI__ShowResourceConversionPopup, "UI/ShowResourceConversionPopup",
               "6fb704f5-c7aa-49ac-a185-76acc9c506eb"),
           ROW(BXEvents, UI__ShowUpgradePlayerPopup, "UI/ShowUpgradePlayerPopup",
               "7e1e31dd-9fe1-40d7-ab4a-18681cc743fd"),
           ROW(BXEvents, UI__UpdateTaskProgress, "UI/UpdateTaskProgress", "30afdc14-f2ee-40f0-be49-83acfdd9ade0"),
           ROW(BXEvents, UI__CloseTaskPopup, "UI/CloseTaskPopup", "185c5830-9f7a-4f56-8346-90b3790bc972"),
           ROW(BXEvents, UI__ClickTaskPopup, "UI/ClickTaskPopup", "9bdfd5de-69ee-40c8-b533-93a81d2beff3"),
           ROW(BXEvents, GameTask__UpdateCollectResourceTask, "GameTask/UpdateCollectResourceTask",
               "b7056856-5467-49e0-8119-ef37e3876fb4"),
           ROW(BXEvents, GameTask__UpdateBuildTask, "GameTask/UpdateBuildTask", "06938113-42aa-41fe-8d72-e9251baf9e40"),
           ROW(BXEvents, GameTask__UpdateUpgradeBuildingTask, "GameTask/UpdateUpgradeBuildingTask",
               "571c9d26-6ce1-40cd-b9cc-ab3a55444e49"),
           ROW(BXEvents, GameTask__UpdateSellResourceTask, "GameTask/UpdateSellResourceTask",
               "66aaa06a-63c1-46b6-8898-9688505b0ffc"),
           ROW(BXEvents, GameTask__UpdateUpgradeBackpackTask, "GameTask/UpdateUpgradeBackpackTask",
               "707fa7b0-d890-4842-8df5-53b1fbbc1a55"),
           ROW(BXEvents, GameTask__UpdateUpgradeCraftToolTask, "GameTask/UpdateUpgradeCraftToolTask",
               "4335f6d2-f1cd-4daa-aac7-6b490a3fa887"),
           ROW(BXEvents, Other__Next_Level, "Other/Next Level", "f1cdacb4-96bc-4328-ad7e-47c82a8adff0"),
       }},
      {"BXScreens",
       RowsOf(BXScreens::Rows()),
       {
           ROW(BXScreens, Screens__Loading, "Screens/Loading", "11728b8e-4500-4336-9b24-51fd72a006ff"),
           ROW(BXScreens, Screens__Game, "Screens/Game", "3e4130ba-3c2f-4f55-9796-9c049715d499"),
           ROW(BXScreens, Screens__ResourceConversion, "Screens/ResourceConversion",
               "6f425883-ac36-48a2-bdaf-4085033ab269"),
           ROW(BXScreens, Screens__UpgradePlayer, "Screens/UpgradePlayer", "ef54e28b-7809-4d26-9b96-8f08cf045dd2"),
           ROW(BXScreens, Screens__Task, "Screens/Task", "c654a9ea-1008-4d9c-ba4d-db7b3c036557"),
       }},
      {"BXButtons",
       RowsOf(BXButtons::Rows()),
       {
           ROW(BXButtons, Screens__ResourceConversion__Close, "Screens/ResourceConversion/Close",
               "4f50cbd6-6ac9-4da1-8db0-9aeae1943629"),
           ROW(BXButtons, Screens__ResourceConversion__Sell, "Screens/ResourceConversion/Sell",
               "f8b80c4b-869b-4055-b1bf-41290c51d41e"),
           ROW(BXButtons, Screens__ResourceConversion__SellAll, "Screens/ResourceConversion/SellAll",
               "99f83d81-2e88-40b9-b632-78c837c98a8c"),
           ROW(BXButtons, Screens__UpgradePlayer__Close, "Screens/UpgradePlayer/Close",
               "6973c7df-d524-4a5b-a8eb-6cb125ead6dd"),
           ROW(BXButtons, Screens__UpgradePlayer__Upgrade, "Screens/UpgradePlayer/Upgrade",
               "3eed38f1-5d0c-4c67-8049-8cd64dec53e9"),
           ROW(BXButtons, Screens__Task__Navigate, "Screens/Task/Navigate", "524f72e1-48db-4ca7-8111-d3d2404b5f94"),
       }},
      {"BXToggles", RowsOf(BXToggles::Rows()), {}},
      {"BXScenes",
       RowsOf(BXScenes::Rows()),
       {ROW(BXScenes, Levels__Level_1, "Levels/Level 1", "cd15f76f-2312-4154-9f63-41d73493d028")}},
      {"BXScenesGroups",
       RowsOf(BXScenesGroups::Rows()),
       {ROW(BXScenesGroups, Levels, "Levels", "c8254e55-b234-4faa-bb49-fa292aa37a51")}},
      {"BXPrefabs",
       RowsOf(BXPrefabs::Rows()),
       {
           ROW(BXPrefabs, Craft_Resource__Money, "Craft Resource/Money", "b25f86a2-b3a3-4e78-8013-10b9d927788c"),
           ROW(BXPrefabs, Craft_Resource__Wood, "Craft Resource/Wood", "44b6073e-902c-4aa4-a196-9eb0646cb93e"),
           ROW(BXPrefabs, Craft_Resource__Rock, "Craft Resource/Rock", "a5735112-bee6-4312-829e-33069fd9f2fd"),
           ROW(BXPrefabs, Other__Resource_Label, "Other/Resource Label", "d353721f-92cc-4e89-98f9-31fa3ed2f72c"),
       }},
  };
}

#undef ROW

// The generator's rule: "/" becomes "__" and a space "_".
std::string FieldNameOf(const std::string& rowName) {
  std::string field;
  for (const char character : rowName) {
    if (character == '/') {
      field += "__";
    } else if (character == ' ') {
      field += '_';
    } else {
      field += character;
    }
  }
  return field;
}

// 36 characters: lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
bool IsLowercaseGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphenPlace ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

class GeneratedKeyTable : public ::testing::TestWithParam<ExpectedTable> {};

TEST_P(GeneratedKeyTable, EveryRowHasItsExactNameAndId) {
  for (const ExpectedRow& row : GetParam().expected) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(row.key->_Name(), row.name);
    EXPECT_EQ(row.key->_Id(), row.id);
    EXPECT_EQ(FieldNameOf(row.name), row.field);
    EXPECT_FALSE(row.key->IsNone());
  }
}

TEST_P(GeneratedKeyTable, ListsItsRowsInOrderAsTheSameObjects) {
  const ExpectedTable& table = GetParam();
  ASSERT_EQ(table.rows.size(), table.expected.size());
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    EXPECT_EQ(table.rows[i], table.expected[i].key) << "row " << i;
  }
}

std::string TableName(const ::testing::TestParamInfo<ExpectedTable>& info) { return info.param.table; }

INSTANTIATE_TEST_SUITE_P(KeyTables, GeneratedKeyTable, ::testing::ValuesIn(ExpectedTables()), TableName);

TEST(GeneratedKeyTables, IdsAreLowercaseGuidsUniqueAcrossEveryTable) {
  std::set<std::string> seen;
  for (const ExpectedTable& table : ExpectedTables()) {
    for (const brevix::BXType* key : table.rows) {
      EXPECT_TRUE(IsLowercaseGuidText(key->_Id())) << key->_Name();
      EXPECT_TRUE(seen.insert(key->_Id()).second) << "repeated id " << key->_Id();
    }
  }
}

TEST(GeneratedKeyTables, ATagReadBackWithAStaleNameEqualsItsRowById) {
  const nlohmann::ordered_json saved = {{"name", "Resource/Timber"}, {"id", BXTags::Resource__Wood._Id()}};
  const auto readBack = saved.get<brevix::BXTag>();
  EXPECT_TRUE(readBack == BXTags::Resource__Wood);
  EXPECT_TRUE(readBack.Equals(&BXTags::Resource__Wood));
  EXPECT_EQ(readBack.GetHashCode(), BXTags::Resource__Wood.GetHashCode());
  EXPECT_FALSE(readBack == BXTags::Resource__Rock);
}

TEST(GeneratedKeyTables, TagsReachSavedDataInTheirObjectForm) {
  const nlohmann::ordered_json json = static_cast<const brevix::BXType&>(BXTags::Resource__Money);
  EXPECT_EQ(json.dump(), R"({"name":"Resource/Money","id":"49cd97ae-7d35-491c-ab80-9ff97cead065"})");
}

}  // namespace
}  // namespace game
