/*
 * Checks the consistency report that is made over a set of loaded data files. Helper functions
 * build a small valid set of four databases, and each case changes one aspect of it through a
 * callback before the check runs. The resulting problem list must equal the expected one exactly,
 * in content and in order. Cases address the files by position, so the order in GoodFiles is part
 * of how they work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/tags/BXTagsDatabase.h"
#include "game/data/BackpackDatabase.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/data/CraftToolsDatabase.h"
#include "game/data/DatabaseContentCheck.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXTags.h"
#include "platform/core/Reflect.h"

namespace game {
namespace {

using brevix::BXTag;
using brevix::BXTagContainer;
using brevix::BXTagsDatabase;
using brevix::BXTagsGroupContainer;

// A registered class that is none of the databases. The registration supplies the name that the
// check's message quotes.
class NotADatabase : public platform::Object {
  static const platform::Registered registration_;
};
const platform::Registered NotADatabase::registration_ =
    platform::Reflect<NotADatabase>("DatabaseContentCheckTest.NotADatabase").Register();

// The resource tags are the variable part. The tool group stays fixed, so the tools database finds
// its tags whatever a case does to the resources.
std::shared_ptr<BXTagsDatabase> Tags(std::vector<BXTagContainer> resources) {
  return std::make_shared<BXTagsDatabase>(std::vector<BXTagsGroupContainer>{
      {"Resource", "88dcb7a6-e17f-45da-b974-80382ad1d786", std::move(resources)},
      {"CraftTool",
       "c3ee15e1-7962-4c16-9c51-ce6fd165feea",
       {{"Axe", BXTags::CraftTool_Axe.Id()}, {"Pickaxe", BXTags::CraftTool_Pickaxe.Id()}}},
  });
}

std::shared_ptr<BXTagsDatabase> GoodTags() {
  return Tags({{"Money", BXTags::Resource_Money.Id()},
               {"Wood", BXTags::Resource_Wood.Id()},
               {"Rock", BXTags::Resource_Rock.Id()}});
}

// The defaults give valid data. A case overrides the price of the entry at index 1 or the tag of
// the entry at index 2, and those indexes reappear in the expected messages.
std::shared_ptr<CraftResourcesDatabase> Resources(int woodPrice = 2, BXTag rockTag = BXTags::Resource_Rock) {
  return std::make_shared<CraftResourcesDatabase>(std::vector<CraftResourceData>{
      {"Money", BXTags::Resource_Money, BXPrefabs::Craft_Resource_Money, "sprites/money.png", 1},
      {"Wood", BXTags::Resource_Wood, BXPrefabs::Craft_Resource_Wood, "sprites/wood.png", woodPrice},
      {"Rock", rockTag, BXPrefabs::Craft_Resource_Rock, "sprites/rock.png", 3},
  });
}

// The price goes into the axe's third level, which the report calls
// craftToolsData[0].upgradesData[2].
std::shared_ptr<CraftToolsDatabase> Tools(int axePrice = 30) {
  return std::make_shared<CraftToolsDatabase>(std::vector<CraftToolData>{
      {"Axe", BXTags::CraftTool_Axe, {{0, 0.5f}, {0, 1.0f}, {axePrice, 1.5f}}},
      {"Pickaxe", BXTags::CraftTool_Pickaxe, {{0, 0.5f}, {0, 1.0f}}},
  });
}

// The capacity goes into the second level, reported as backpackUpgradesData[1].
std::shared_ptr<BackpackDatabase> Backpack(int capacity = 20) {
  return std::make_shared<BackpackDatabase>(std::vector<BXTag>{BXTags::Resource_Wood, BXTags::Resource_Rock},
                                            std::vector<BackpackUpgradeData>{{0, 10}, {40, capacity}});
}

std::vector<LoadedDataFile> GoodFiles() {
  return {{"data/db_tags.json", GoodTags()},
          {"data/db_craft_resources.json", Resources()},
          {"data/db_craft_tools.json", Tools()},
          {"data/db_backpack.json", Backpack()}};
}

// The callback edits the file list in place. An empty problem list means that the changed data
// must still be accepted.
struct ContentCase {
  const char* name;
  std::function<void(std::vector<LoadedDataFile>&)> spoil;
  std::vector<std::string> problems;
};

void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }

class DatabaseContentCheckTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(DatabaseContentCheckTest, ReportsEachProblemNamingTheFileAndTheEntry) {
  // The set is built anew for each case, so a change made by one cannot leak into another.
  std::vector<LoadedDataFile> files = GoodFiles();
  GetParam().spoil(files);
  // Comparing whole lists also fails on an additional problem or on a different order.
  EXPECT_EQ(DatabaseContentProblems(files), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseContentCheckTest,
    ::testing::Values(
        ContentCase{"the shipped kind of data", [](auto&) {}, {}},
        ContentCase{"two tags with one id",
                    [](auto& files) {
                      // Wood takes over Money's id, so its own id disappears from the tags
                      // database. That one change gives three problems: the duplicate itself, and
                      // then the resource entry and the backpack entry that still refer to Wood's
                      // id. The craft tools file uses no resource tag and stays out of the report.
                      files[0].object = Tags({{"Money", BXTags::Resource_Money.Id()},
                                              {"Wood", BXTags::Resource_Money.Id()},
                                              {"Rock", BXTags::Resource_Rock.Id()}});
                    },
                    {"data/db_tags.json: _groups[0]._tags[1]._id: the tag id 49cd97ae-7d35-491c-ab80-9ff97cead065 "
                     "of Resource/Wood is already Resource/Money's",
                     "data/db_craft_resources.json: craftResourcesData[1].tag: the tag Resource/Wood "
                     "(828d4258-af7b-4820-adbe-62999a1b28d2) is not in the tags database",
                     "data/db_backpack.json: backPackResourceTags[0]: the tag Resource/Wood "
                     "(828d4258-af7b-4820-adbe-62999a1b28d2) is not in the tags database"}},
        ContentCase{"a resource with an unknown tag",
                    [](auto& files) { files[1].object = Resources(2, BXTag("0000-unknown", "Resource/Gold")); },
                    {"data/db_craft_resources.json: craftResourcesData[2].tag: the tag Resource/Gold (0000-unknown) "
                     "is not in the tags database"}},
        ContentCase{"a negative resource price",
                    [](auto& files) { files[1].object = Resources(-5); },
                    {"data/db_craft_resources.json: craftResourcesData[1].price: expected a price of 0 or more, "
                     "found -5"}},
        ContentCase{"a negative tool price",
                    [](auto& files) { files[2].object = Tools(-30); },
                    {"data/db_craft_tools.json: craftToolsData[0].upgradesData[2].price: expected a price of 0 or "
                     "more, found -30"}},
        ContentCase{"a negative backpack capacity",
                    [](auto& files) { files[3].object = Backpack(-1); },
                    {"data/db_backpack.json: backpackUpgradesData[1].capacity: expected a capacity of 0 or more, "
                     "found -1"}},
        ContentCase{"a data file whose class is not a database",
                    [](auto& files) {
                      // This is added as a fifth file, so the four valid ones are still checked
                      // and must stay silent.
                      files.push_back({"data/other.json", std::make_shared<NotADatabase>()});
                    },
                    {"data/other.json: class: expected a database class, DatabaseContentCheckTest.NotADatabase is "
                     "not one"}},
        ContentCase{"no tags database to check against",
                    [](auto& files) {
                      // After the tags file is erased, index 0 is the craft resources file. Its
                      // unknown tag would be a problem in the full set, but without a tags
                      // database there is nothing to compare it with and no problem is reported.
                      files.erase(files.begin());
                      files[0].object = Resources(2, BXTag("0000-unknown", "Resource/Gold"));
                    },
                    {}}));

}  // namespace
}  // namespace game
