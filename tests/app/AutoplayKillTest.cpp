#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EconomyLedger.h"
#include "ProgramRun.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace app::testing {
namespace {

using platform::testing::TempFolder;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// What the store says of the run so far.
struct Saved {
  int taskIndex = 0;
  SavedEconomy economy;
};

Saved ReadSaved(const TempFolder& data) {
  const platform::PreferenceStore store(data.Path() / platform::PreferenceStore::kFileName);
  return Saved{store.GetInt("CurrentTaskIndex", 0), ReadSavedEconomy(store)};
}

// Where the kills of one playthrough are aimed: each run is killed `delay`
// after the first line of its output holding `marker`, for each delay in
// turn, then the last run plays on to the portal.
struct KillPlan {
  const char* name;
  const char* marker;
  std::vector<microseconds> delays;
};

void PrintTo(const KillPlan& plan, std::ostream* out) { *out << plan.name; }

class AutoplayKillTest : public ::testing::TestWithParam<KillPlan> {};

// The playthrough killed outright and started again on the same folder each
// time, until the portal. Every start boots; the task index never goes back;
// no building loses a level or a paid unit; and the store accounts for every
// unit the game's economy lines name: the wallet plus what was paid into
// buildings, sold and spent is what was picked up and earned, exactly, or
// short of it by the one move whose line was written when the kill came
// before its save (it was in flight: a unit landing, a sale or a purchase,
// which then happened not at all, never in part).
TEST_P(AutoplayKillTest, AKilledPlaythroughResumedOnItsFolderLosesNothingAndReachesThePortal) {
  const KillPlan& plan = GetParam();
  const TempFolder data("ts-autoplay-kill");
  const std::string arguments = "--headless --autoplay --frames 60000 --data-dir " + Quoted(data.Path().string());
  const std::filesystem::path log = data.Path() / "timberstone.log";
  EconomyLedger ledger;
  Saved before;
  int cutMoves = 0;
  bool portal = false;
  for (const microseconds delay : plan.delays) {
    const std::string at = std::to_string(delay.count()) + " us after \"" + plan.marker + "\"";
    bool killed = false;
    const ProgramRun run = RunGameKilledAfter(arguments, plan.marker, delay, &killed);
    ASSERT_NE(run.output.find("running headless"), std::string::npos) << run.output;
    ASSERT_EQ(run.output.find("could not start"), std::string::npos) << run.output;
    ledger.Add(ReadEconomyRecords(log));
    const Saved after = ReadSaved(data);
    if (!killed || run.exitCode == 0) {
      // The portal came before the kill.
      ASSERT_EQ(run.exitCode, 0) << run.output;
      portal = true;
      break;
    }
    EXPECT_GE(after.taskIndex, before.taskIndex) << "killed " << at;
    for (const auto& [id, was] : before.economy.buildings) {
      const auto now = after.economy.buildings.find(id);
      ASSERT_NE(now, after.economy.buildings.end()) << "building " << id << " lost its record, killed " << at;
      EXPECT_GE(now->second.first, was.first) << "building " << id << " lost a level, killed " << at;
      if (now->second.first != was.first) continue;
      for (const auto& [resource, units] : was.second) {
        const auto paid = now->second.second.find(resource);
        EXPECT_GE(paid != now->second.second.end() ? paid->second : 0, units)
            << "building " << id << " lost paid " << resource << ", killed " << at;
      }
    }
    // What the run was doing when the kill came, for whoever reads the test's output.
    std::cout << "killed " << at << ", after \"" << (ledger.Empty() ? std::string("no move") : ledger.Last().line)
              << "\"\n";
    if (const auto mismatch = ledger.Mismatch(after.economy)) {
      // Only the last move can have been cut off by the kill, and only as a whole.
      const auto without = ledger.Empty() ? mismatch : ledger.Mismatch(after.economy, false);
      ASSERT_EQ(without, std::nullopt) << "killed " << at << "\nwith the last line (" << ledger.Last().line << "):\n"
                                       << *mismatch;
      std::cout << "killed " << at << " between \"" << ledger.Last().line << "\" and its save\n";
      ledger.DropLast();
      ++cutMoves;
    }
    before = after;
  }
  if (!portal) {
    const ProgramRun last = RunGame(arguments);
    EXPECT_EQ(last.exitCode, 0) << last.output;
    EXPECT_NE(last.output.find("playthrough 1 reached the portal"), std::string::npos) << last.output;
    ledger.Add(ReadEconomyRecords(log));
  }
  EXPECT_EQ(ledger.Mismatch(ReadSaved(data).economy), std::nullopt);
  std::cout << cutMoves << " of " << plan.delays.size() << " kills came between a move's line and its save\n";
}

// The spread kills come a while after a task is reported done, so every run
// gets past its boot and moves the level on, on a loaded machine as on a
// quiet one, and land at different moments of the next task (walking,
// gathering, paying, buying). The aimed ones come a few frames after the bot
// says units start flying into a building, or that it taps an upgrade's Buy,
// so some land while units are in the air or the purchase is being saved.
INSTANTIATE_TEST_SUITE_P(Plans, AutoplayKillTest,
                         ::testing::Values(KillPlan{"spread_over_the_level",
                                                    "done at frame",
                                                    {milliseconds(0), milliseconds(60), milliseconds(150),
                                                     milliseconds(30), milliseconds(250), milliseconds(100)}},
                                           KillPlan{
                                               "mid_pay_in",
                                               "Timberstone: paying ",
                                               {milliseconds(1), milliseconds(3), milliseconds(2), milliseconds(5),
                                                milliseconds(1), milliseconds(4), milliseconds(2), milliseconds(6)}},
                                           KillPlan{"mid_purchase",
                                                    "Timberstone: tapping Buy",
                                                    {microseconds(100), microseconds(300), microseconds(0),
                                                     microseconds(200), microseconds(500), microseconds(150)}}),
                         [](const ::testing::TestParamInfo<KillPlan>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
