#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EconomyLedger.h"
#include "ProgramRun.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace app::testing {
namespace {

using platform::testing::TempFolder;

std::string Autoplay(const TempFolder& folder, const std::string& frames) {
  return "--headless --autoplay --frames " + frames + " --data-dir " + Quoted(folder.Path().string());
}

// Level 1's tasks, in the chain's order.
const std::vector<std::string> kTasksDone = {
    "task 1 \"Collect 10 wood\" done",
    "task 2 \"Build the seller\" done",
    "task 3 \"Sell 5 wood\" done",
    "task 4 \"Build the workshop\" done",
    "task 5 \"Build the upgrade hut\" done",
    "task 6 \"Upgrade the backpack\" done",
    "task 7 \"Upgrade the backpack again\" done",
    "task 8 \"Upgrade the workshop\" done",
    "task 9 \"Build the watermill\" done",
    "task 10 \"Build the bridge\" done",
    "task 11 \"Build the lift\" done",
    "task 12 \"Build the portal gate\" done",
};

// The measured playthrough takes 19,958 frames from the level's first frame
// to its reload; the budget leaves a fifth to spare.
constexpr int kPlaythroughBudget = 24000;

// The bot plays a fresh level through with the player's input only: every
// task is reported once, in order, the portal is reached within the budget,
// the store then holds the reset progress, and the game's economy lines
// account for every unit picked, paid, sold and spent.
TEST(AutoplayTest, PlaysLevelOneToThePortalAndTheStoreHoldsTheReset) {
  const TempFolder data("ts-autoplay");
  const ProgramRun run = RunGame(Autoplay(data, std::to_string(kPlaythroughBudget + 2000)));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::size_t from = 0;
  for (const std::string& task : kTasksDone) {
    const std::size_t at = run.output.find(task, from);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << task << "\n" << run.output;
    from = at + task.size();
  }
  const std::string reached = "playthrough 1 reached the portal in ";
  const std::size_t at = run.output.find(reached);
  ASSERT_NE(at, std::string::npos) << run.output;
  EXPECT_LE(std::stoi(run.output.substr(at + reached.size())), kPlaythroughBudget) << run.output;

  const platform::PreferenceStore store(data.Path() / platform::PreferenceStore::kFileName);
  EXPECT_EQ(store.GetInt("Level", -1), 0);
  for (const char* resource : {"Resource_Resource/Wood", "Resource_Resource/Rock", "Resource_Resource/Money"}) {
    EXPECT_EQ(store.GetInt(resource, -1), 0) << resource;
  }
  EXPECT_EQ(store.GetInt("Backpack", -1), 2) << "the backpack's level is kept";
  for (const char* gone : {"UpgradableBuildings", "CurrentTaskIndex", "CurrentTaskProgress"}) {
    EXPECT_FALSE(store.Has(gone)) << gone;
  }
  // Every unit of the playthrough is accounted for, up to what the reset emptied.
  EconomyLedger ledger;
  ledger.Add(ReadEconomyRecords(data.Path() / "timberstone.log"));
  EXPECT_EQ(ledger.Mismatch(ReadSavedEconomy(store)), std::nullopt);
}

struct BadAutoplay {
  const char* name;
  const char* arguments;  // after the data folder
  int exitCode;
  const char* says;
};

void PrintTo(const BadAutoplay& bad, std::ostream* out) { *out << bad.name; }

class BadAutoplayTest : public ::testing::TestWithParam<BadAutoplay> {};

TEST_P(BadAutoplayTest, StopsWithAClearLineAndItsExitCode) {
  const TempFolder data("ts-autoplay");
  const ProgramRun run = RunGame("--headless --data-dir " + Quoted(data.Path().string()) + " " + GetParam().arguments);
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadAutoplayTest,
    ::testing::Values(BadAutoplay{"no playthroughs", "--autoplay 0", 2, "--autoplay needs a positive whole number"},
                      BadAutoplay{"a count that is not a number", "--autoplay many", 2,
                                  "--autoplay needs a positive whole number, got \"many\""},
                      BadAutoplay{"frames out before the level is up", "--autoplay 2 --frames 30", 1,
                                  "autoplay ran out of frames after 0 playthroughs, at playthrough 1"},
                      BadAutoplay{"frames out in the first task", "--frames 300 --autoplay", 1,
                                  "task 1 of 12 \"Collect 10 wood\""},
                      // The last task is done at frame 19,825 of the level and the portal reached at 19,958.
                      BadAutoplay{"frames out between the last task and the portal", "--frames 19900 --autoplay", 1,
                                  "at playthrough 1, the task chain done, on the way to the portal"}));

// One change to a file under a copy of the assets: the first `from` becomes `to`.
struct AssetEdit {
  std::string file;
  std::string from;
  std::string to;
};

// A copy of the assets under `scratch`, with the edits made, and an empty data folder beside it.
std::filesystem::path CopyAssetsWith(const TempFolder& scratch, const std::vector<AssetEdit>& edits) {
  namespace fs = std::filesystem;
  const fs::path assets = scratch / "assets";
  fs::copy(fs::path(TS_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  for (const AssetEdit& edit : edits) {
    std::string text;
    {
      std::ifstream file(assets / edit.file);
      text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::size_t at = text.find(edit.from);
    EXPECT_NE(at, std::string::npos) << edit.from << " is not in " << edit.file;
    if (at == std::string::npos) continue;
    text.replace(at, edit.from.size(), edit.to);
    std::ofstream(assets / edit.file, std::ios::trunc) << text;
  }
  fs::create_directory(scratch / "data");
  return assets;
}

std::string AutoplayOn(const TempFolder& scratch, const std::filesystem::path& assets, const std::string& frames) {
  return "--headless --autoplay --frames " + frames + " --assets " + Quoted(assets.string()) + " --data-dir " +
         Quoted((scratch / "data").string());
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The bot knows the level's buildings and the popups' buttons by their
// objects' names: in a copy of the assets with one renamed, it stops at once
// when it needs it, saying which name it missed, instead of standing still
// until its patience runs out.
struct RenamedObject {
  const char* name;
  const char* file;  // under the copy of the assets
  const char* from;
  const char* to;
  const char* says;
};

void PrintTo(const RenamedObject& renamed, std::ostream* out) { *out << renamed.name; }

class RenamedObjectTest : public ::testing::TestWithParam<RenamedObject> {};

TEST_P(RenamedObjectTest, StopsTheBotNamingWhatItMissed) {
  const TempFolder scratch("ts-autoplay-names");
  const std::filesystem::path assets = CopyAssetsWith(scratch, {{GetParam().file, GetParam().from, GetParam().to}});
  const ProgramRun run = RunGame(AutoplayOn(scratch, assets, "4000"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(std::string("autoplay was stuck (") + GetParam().says + ")"), std::string::npos)
      << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenamedObjectTest,
    ::testing::Values(RenamedObject{"seller_hut", "scenes/Levels/Level 1.json", "\"name\": \"Seller Hut\"",
                                    "\"name\": \"Seller Shack\"", "no building named \"Seller Hut\" in the level"},
                      RenamedObject{"sell_all_button", "scenes/UI.json", "\"name\": \"Sell All\"",
                                    "\"name\": \"Sell Everything\"",
                                    "no \"Sell All\" under \"Selling Popup\" on the screen"}),
    [](const ::testing::TestParamInfo<RenamedObject>& info) { return std::string(info.param.name); });

// A newcomer adds a tree or a rock where the level's other pieces crowd it.
// The bot walks round a building to a tree it can reach, gives up on one it
// cannot (saying so once) and gathers elsewhere, and stops with a clear line
// when nothing it can reach is left.
constexpr const char* kLevelFile = "scenes/Levels/Level 1.json";
constexpr const char* kFirstRock = R"(    {"id": "rock-1",)";
constexpr const char* kTreeFile = "templates/World/Tree.json";
constexpr const char* kTreeChildren = R"(      "children": [
        {
          "id": "zone-marker",)";

struct EditedLevel {
  const char* name;
  std::vector<AssetEdit> edits;
  int exitCode;
  // Each said exactly once.
  std::vector<std::string> says;
  const char* neverSays;
};

void PrintTo(const EditedLevel& level, std::ostream* out) { *out << level.name; }

class EditedLevelTest : public ::testing::TestWithParam<EditedLevel> {};

TEST_P(EditedLevelTest, TheBotPlaysOnOrSaysWhatItCannotReach) {
  const TempFolder scratch("ts-autoplay-level");
  const std::filesystem::path assets = CopyAssetsWith(scratch, GetParam().edits);
  const ProgramRun run = RunGame(AutoplayOn(scratch, assets, std::to_string(kPlaythroughBudget + 2000)));
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
  for (const std::string& line : GetParam().says)
    EXPECT_EQ(Occurrences(run.output, line), 1u) << line << "\n" << run.output;
  EXPECT_EQ(run.output.find(GetParam().neverSays), std::string::npos) << run.output;
}

// Level 1 with a ninth tree at `place`, put in before the rocks.
AssetEdit NinthTreeAt(const std::string& place) {
  return {
      kLevelFile, kFirstRock,
      R"(    {"id": "tree-9", "template": "templates/World/Tree.json", "name": "Tree 9", "transform": {"position": )" +
          place + "}},\n" + kFirstRock};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditedLevelTest,
    ::testing::Values(
        // Its near side lies past the seller hut's corner, which the walk there has to round.
        EditedLevel{"tree_behind_the_seller_hut",
                    {NinthTreeAt("[-3, 0, -10]")},
                    0,
                    {"playthrough 1 reached the portal"},
                    "giving up"},
        EditedLevel{"tree_inside_the_seller_huts_footprint",
                    {NinthTreeAt("[-4, 0, -14]")},
                    0,
                    {"giving up on Tree 9 at frame", "playthrough 1 reached the portal"},
                    "giving up on Tree 1 "},
        // A fence round every tree keeps the player out of every tree's zone.
        EditedLevel{"every_tree_fenced_off",
                    {{kTreeFile, kTreeChildren, R"(      "children": [
        {"name": "Fence", "transform": {"position": [0, 0.5, 0], "scale": [4, 1, 4]},
         "behaviours": [{"class": "MeshRenderer", "enabled": false, "shape": 0},
                        {"class": "NavigationStatic", "area": "NotWalkable"}]},
        {
          "id": "zone-marker",)"}},
                    1,
                    {"giving up on Tree 1 at frame", "giving up on Tree 8 at frame",
                     "autoplay was stuck (no Resource/Wood point is left that the player can reach)"},
                    "reached the portal"}),
    [](const ::testing::TestParamInfo<EditedLevel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
