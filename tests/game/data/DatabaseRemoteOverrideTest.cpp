/*
 * Checks how JSON text overwrites the authored content of the game's databases, and by which names
 * reflection knows their classes and fields. The override tests build a small database from
 * literal records, pass JSON to UpdateRemoteData and read the result back through the getters;
 * where input is refused, an ErrorLog created beforehand collects the error lines. One test calls
 * the field overwrite directly, and another shows that ApplyRemoteOverride can leave its reader
 * uncalled. The last part looks classes up in the type registry, whose field names are the keys
 * used in the JSON above.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/json/JsonOverwrite.h"
#include "game/data/BackpackDatabase.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/data/CraftToolsDatabase.h"
#include "game/data/LevelsTasksDatabase.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXScenes.h"
#include "game/data/generated/BXTags.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

using brevix::BXTag;

// Collects the error lines written while it lives, with the stderr echo off.
class ErrorLog {
 public:
  // The listener captures this, so the object must stay at one address until the destructor
  // removes the listener by its handle. Entries of other levels than Error are dropped.
  ErrorLog() {
    platform::Log::SetEcho(false);
    handle_ = platform::Log::AddListener([this](const platform::LogEntry& entry) {
      if (entry.level == platform::LogLevel::Error) errors_.push_back(entry.message);
    });
  }
  // The listener goes first, so no entry is pushed into errors_ while it is being destroyed. Echo
  // is switched on outright, not put back to an earlier state, so use one ErrorLog at a time.
  ~ErrorLog() {
    platform::Log::RemoveListener(handle_);
    platform::Log::SetEcho(true);
  }
  // A copy would share handle_, and whichever object died first would remove the listener the
  // other one still relies on.
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }

 private:
  int handle_ = 0;
  std::vector<std::string> errors_;
};

// An array in the JSON replaces the whole authored array instead of adding to it: one Axe goes in,
// one Pickaxe comes out, and looking up the Axe afterwards gives nullptr.
TEST(DatabaseRemoteOverride, ReplacesTheNamedArraysWithNestedRecordsAndKeys) {
  CraftToolsDatabase database({{"Axe", BXTags::CraftTool_Axe, {{0, 1.0f}}}});
  database.UpdateRemoteData(R"({"craftToolsData": [
      {"toolName": "Pickaxe", "tag": {"name": "CraftTool/Pickaxe", "id": "254a4696-2951-4fef-8dfc-524878421ff5"},
       "upgradesData": [{"price": 0, "hitPower": 1}, {"price": 30, "hitPower": 1.5}]}]})");
  ASSERT_EQ(database.CraftToolsData().size(), 1u);
  const CraftToolData& pickaxe = database.CraftToolsData()[0];
  EXPECT_EQ(pickaxe.ToolName(), "Pickaxe");
  EXPECT_TRUE(pickaxe.Tag() == BXTags::CraftTool_Pickaxe);
  EXPECT_EQ(pickaxe.Tag().Name(), "CraftTool/Pickaxe");
  // The level is a zero-based index into upgradesData, so level 1 is the second record, with price
  // 30 and hit power 1.5.
  EXPECT_EQ(database.GetCraftToolUpgradeData(BXTags::CraftTool_Pickaxe, 1), CraftToolUpgradeData(30, 1.5f));
  EXPECT_EQ(database.FindCraftToolData(BXTags::CraftTool_Axe), nullptr);
}

TEST(DatabaseRemoteOverride, FieldsTheJsonLeavesOutKeepTheirValues) {
  BackpackDatabase database({BXTags::Resource_Wood}, {{0, 10}});
  // Record 0 gives no price and still reads as 0 with the new capacity 50. Record 1 has no
  // authored counterpart and takes both values from the JSON, which raises the level count from 1
  // to 2. The tag array is not named at all and stays as built.
  database.UpdateRemoteData(R"({"backpackUpgradesData": [{"capacity": 50}, {"price": 25, "capacity": 80}]})");
  ASSERT_EQ(database.BackpackResourceTags().size(), 1u);
  EXPECT_TRUE(database.BackpackResourceTags()[0] == BXTags::Resource_Wood);
  EXPECT_EQ(database.GetBackpackLevelsCount(), 2);
  EXPECT_EQ(database.GetBackpackUpgradeData(0), BackpackUpgradeData(0, 50));
  EXPECT_EQ(database.GetBackpackUpgradeData(1), BackpackUpgradeData(25, 80));
}

TEST(DatabaseRemoteOverride, AnEmptyObjectChangesNothing) {
  CraftResourcesDatabase database({{"Wood", BXTags::Resource_Wood, BXPrefabs::Craft_Resource_Wood, "w.png", 2}});
  database.UpdateRemoteData("{}");
  ASSERT_EQ(database.CraftResourceData().size(), 1u);
  EXPECT_EQ(database.GetPrice(BXTags::Resource_Wood), 2);
  EXPECT_TRUE(database.GetPrefab(BXTags::Resource_Wood) == BXPrefabs::Craft_Resource_Wood);
}

TEST(DatabaseRemoteOverride, AFieldThatDoesNotFitIsLeftOutAndReported) {
  ErrorLog log;
  BackpackDatabase database({BXTags::Resource_Wood}, {{0, 10}});
  // The text in price cannot become a number, so the upgrade stays at price 0 and capacity 10. The
  // failure is confined to that field: the tag array that follows it is still replaced, Wood by
  // Rock, and exactly one error names the field at fault.
  database.UpdateRemoteData(
      R"({"backpackUpgradesData": [{"price": "cheap"}], "backPackResourceTags": [{"name": "Resource/Rock",
          "id": "7c7a0858-ddb7-46a2-b485-e957adeac1cc"}]})");
  EXPECT_EQ(database.GetBackpackUpgradeData(0), BackpackUpgradeData(0, 10));
  ASSERT_EQ(database.BackpackResourceTags().size(), 1u);
  EXPECT_TRUE(database.BackpackResourceTags()[0] == BXTags::Resource_Rock);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("backpackUpgradesData"), std::string::npos) << log.Errors()[0];
}

TEST(DatabaseRemoteOverride, TextThatIsNotAnObjectKeepsTheAuthoredValues) {
  ErrorLog log;
  CraftResourcesDatabase database({{"Wood", BXTags::Resource_Wood, BXPrefabs::Craft_Resource_Wood, "w.png", 2}});
  // The first text is valid JSON but an array at the top level, the second does not parse. Each
  // call reports one error, hence two in all, and neither touches the price of 2.
  database.UpdateRemoteData("[1, 2]");
  database.UpdateRemoteData("{not json");
  EXPECT_EQ(database.GetPrice(BXTags::Resource_Wood), 2);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(DatabaseRemoteOverride, TaskRecordsTakeTheSameFieldOverwriteWithTaskTypesByNumber) {
  LevelsTasksData tasks(BXScenes::Levels_Level_1, {});
  const auto json = nlohmann::ordered_json::parse(R"({"tasksData": [
      {"taskType": 4, "taskIcon": "sprites/hammer.png", "taskTargetID": 17, "taskValue": 2,
       "taskValueType": {"name": "Misc/Empty", "id": "739f89ac-2bc2-4628-87a0-7481e6abd18b"},
       "taskDescription": "Upgrade the workshop"}]})");
  // The result lists what could not be applied, so empty means that every key fitted. The scene is
  // absent from the JSON and keeps the value given to the constructor.
  EXPECT_TRUE(brevix::OverwriteFromJson(tasks, json).empty());
  EXPECT_TRUE(tasks.Scene() == BXScenes::Levels_Level_1);
  ASSERT_EQ(tasks.TasksData().size(), 1u);
  const TaskData& task = tasks.TasksData()[0];
  // The enum travels as its number: 4 in the JSON reads back as UpgradeBuilding, so renumbering
  // TaskType would change what existing data means.
  EXPECT_EQ(task.TaskType(), TaskType::UpgradeBuilding);
  EXPECT_EQ(task.TaskIcon(), "sprites/hammer.png");
  EXPECT_TRUE(task.TaskValueType() == BXTags::Misc_Empty);
  EXPECT_EQ(task.TaskTargetID(), 17);
  EXPECT_EQ(task.TaskValue(), 2);
  EXPECT_EQ(task.TaskDescription(), "Upgrade the workshop");
}

TEST(DatabaseRemoteOverride, ReferencesToTaskAssetsCannotComeFromJson) {
  ErrorLog log;
  LevelsTasksDatabase database;
  // The database starts with no entries, and the refused record must not leave a half-filled one
  // behind: the list stays empty and one error is logged.
  database.UpdateRemoteData(R"({"levelsTasksData": [{"scene": {}}]})");
  EXPECT_TRUE(database.LevelsTasksData().empty());
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(DatabaseRemoteOverride, TheGamesDatabasesHaveNoRemoteKeySoTheStepNeverReads) {
  BackpackDatabase backpack({BXTags::Resource_Wood}, {{0, 10}});
  CraftResourcesDatabase resources;
  CraftToolsDatabase tools;
  LevelsTasksDatabase tasks;
  int reads = 0;
  // The text it would return holds an empty upgrade array, so an override that ran by mistake
  // could show in the backpack's level count as well as in reads.
  const auto reader = [&reads](const std::string&, const std::string&) {
    ++reads;
    return std::string(R"({"backpackUpgradesData": []})");
  };
  // The element type is spelled out because the four addresses have different pointer types, from
  // which a bare braced list could not deduce a common one.
  for (brevix::BXDatabase* database :
       std::initializer_list<brevix::BXDatabase*>{&backpack, &resources, &tools, &tasks}) {
    EXPECT_EQ(database->RemoteKey(), "") << database->Title();
    EXPECT_TRUE(database->GetGenerationData().empty()) << database->Title();
    database->ApplyRemoteOverride(reader);
  }
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(backpack.GetBackpackLevelsCount(), 1);
}

// One expected registry entry. The fields are listed in registration order, and creatable tells
// whether the class has a create function.
struct RegisteredClass {
  std::string name;
  std::vector<std::string> fields;
  bool creatable;
};

class ReflectedDataClass : public ::testing::TestWithParam<RegisteredClass> {};

// Data files and the remote step find the classes and their fields by these names.
TEST_P(ReflectedDataClass, IsRegisteredWithItsAuthoredFields) {
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().FindByName(GetParam().name);
  ASSERT_NE(info, nullptr);
  std::vector<std::string> fields;
  // The names are gathered in the registry's order and compared as a whole vector, so a missing,
  // extra, renamed or reordered field fails the test.
  for (const platform::FieldInfo& field : info->fields) {
    EXPECT_EQ(field.use, platform::MemberUse::Authored) << field.name;
    fields.push_back(field.name);
  }
  EXPECT_EQ(fields, GetParam().fields);
  EXPECT_EQ(static_cast<bool>(info->create), GetParam().creatable);
}

// The last argument names each test after its class. GoogleTest needs these names to be unique and
// made of letters, digits or underscores, so a class may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    DataClasses, ReflectedDataClass,
    ::testing::Values(
        RegisteredClass{"BackpackDatabase", {"backPackResourceTags", "backpackUpgradesData"}, true},
        RegisteredClass{"CraftResourcesDatabase", {"craftResourcesData"}, true},
        RegisteredClass{"CraftToolsDatabase", {"craftToolsData"}, true},
        RegisteredClass{"LevelsTasksDatabase", {"levelsTasksData"}, true},
        RegisteredClass{"LevelsTasksData", {"scene", "tasksData"}, true},
        RegisteredClass{"BackpackUpgradeData", {"price", "capacity"}, false},
        RegisteredClass{"CraftResourceData", {"resourceName", "tag", "itemTemplate", "icon", "price"}, false},
        RegisteredClass{"CraftToolData", {"toolName", "tag", "upgradesData"}, false},
        RegisteredClass{"CraftToolUpgradeData", {"price", "hitPower"}, false},
        RegisteredClass{"TaskData",
                        {"taskType", "taskIcon", "taskValueType", "taskTargetID", "taskValue", "taskDescription"},
                        false}),
    [](const ::testing::TestParamInfo<RegisteredClass>& info) { return info.param.name; });

// The parameterized tests run under the prefix DataClasses/, so this plain test does not clash
// with them although it uses the same suite name.
TEST(ReflectedDataClass, DatabasesAreMadeByReflectionAsTheirOwnClass) {
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().FindByName("CraftToolsDatabase");
  ASSERT_NE(info, nullptr);
  // The object arrives as a base pointer owned by made; the cast below only borrows it and proves
  // the dynamic type. IsAssignable then checks the inheritance as the registry records it,
  // separately from what C++ knows.
  std::unique_ptr<platform::Object> made = info->create();
  auto* database = dynamic_cast<CraftToolsDatabase*>(made.get());
  ASSERT_NE(database, nullptr);
  EXPECT_TRUE(platform::TypeRegistry::Instance().IsAssignable(info->id, platform::TypeOf<brevix::BXDatabase>()));
  EXPECT_TRUE(database->CraftToolsData().empty());
}

}  // namespace
}  // namespace game
