#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "ProgramRun.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace app::testing {
namespace {

using platform::testing::TempFolder;

// What the store says of the run so far: the task index and, per building, its
// level and the units paid towards the next one.
struct Saved {
  int taskIndex = 0;
  std::map<std::string, std::pair<int, std::map<std::string, int>>> buildings;
};

Saved ReadSaved(const TempFolder& data) {
  const platform::PreferenceStore store(data.Path() / platform::PreferenceStore::kFileName);
  Saved saved;
  saved.taskIndex = store.GetInt("CurrentTaskIndex", 0);
  const std::string text = store.GetString("UpgradableBuildings");
  if (text.empty()) return saved;
  // Kept in a variable: a range over a member of the parsed temporary would outlive it.
  const nlohmann::json record = nlohmann::json::parse(text);
  for (const auto& container : record.at("containers")) {
    auto& [level, paid] = saved.buildings[container.at("id").dump()];
    level = container.at("currentLevel").get<int>();
    for (const auto& count : container.at("currentResourcesCounts")) {
      paid[count.at("resourceTagName").at("name").get<std::string>()] = count.at("count").get<int>();
    }
  }
  return saved;
}

// The same playthrough killed outright at points spread over the level, each
// time started again on the same folder until the portal: every start boots,
// the task index never goes back and no building loses a level or a paid unit.
// Each run is killed a while after it reports its first task done, so every
// run gets past its boot and moves the level on, on a loaded machine as on a
// quiet one; the waits put the kills at different moments of the next task
// (walking, gathering, paying, buying).
TEST(AutoplayKillTest, AKilledPlaythroughResumedOnItsFolderLosesNothingAndReachesThePortal) {
  using std::chrono::milliseconds;
  const TempFolder data("ts-autoplay-kill");
  const std::string arguments = "--headless --autoplay --frames 60000 --data-dir " + Quoted(data.Path().string());
  Saved before;
  for (const milliseconds wait :
       {milliseconds(0), milliseconds(60), milliseconds(150), milliseconds(30), milliseconds(250), milliseconds(100)}) {
    const ProgramRun run = RunGameKilledAfter(arguments, "done at frame", wait);
    EXPECT_NE(run.output.find("running headless"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not start"), std::string::npos) << run.output;
    if (run.exitCode == 0) break;  // the portal came before the kill
    const Saved after = ReadSaved(data);
    EXPECT_GE(after.taskIndex, before.taskIndex) << "killed " << wait.count() << " ms after a task was done";
    for (const auto& [id, was] : before.buildings) {
      const auto now = after.buildings.find(id);
      ASSERT_NE(now, after.buildings.end()) << "building " << id << " lost its record";
      EXPECT_GE(now->second.first, was.first) << "building " << id << " lost a level";
      if (now->second.first != was.first) continue;
      for (const auto& [resource, units] : was.second) {
        const auto paid = now->second.second.find(resource);
        EXPECT_GE(paid != now->second.second.end() ? paid->second : 0, units)
            << "building " << id << " lost paid " << resource;
      }
    }
    before = after;
  }
  const ProgramRun last = RunGame(arguments);
  EXPECT_EQ(last.exitCode, 0) << last.output;
  EXPECT_NE(last.output.find("playthrough 1 reached the portal"), std::string::npos) << last.output;
}

}  // namespace
}  // namespace app::testing
