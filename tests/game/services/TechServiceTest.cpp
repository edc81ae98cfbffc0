/*
 * Checks the level counters, the first-launch flag and the game time kept in the store, and the
 * Facebook calls made at start and on resume. StartRun() builds the service over the fixture's
 * store with a client whose calls land as lines in outbox.jsonl, and NewRun() reopens the store
 * for another run. The tests read the stored keys between steps, because the moment of a write
 * matters as much as its value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/core/injection/BXContainer.h"
#include "game/services/TechService.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

class TechServiceTest : public ::testing::Test, public testing::StoreFixture {
 protected:
  // A run of the game: a fresh Facebook client and play counters over the store.
  TechService& StartRun() {
    container_ = std::make_unique<brevix::BXContainer>();
    auto outbox = std::make_shared<platform::Outbox>(Folder() / "outbox.jsonl");
    tech_ = std::make_shared<TechService>(
        std::make_shared<platform::FacebookPlatform>(outbox, platform::FacebookSettings{"app", "token"}));
    container_->Bind(Save());
    container_->Bind(tech_);
    container_->Inject();
    return *tech_;
  }

  TechService& NewRun() {
    // Released before Reopen() so that no share of the old save service keeps the old store open.
    // The reference from the previous StartRun() is dead from here on.
    container_.reset();
    tech_.reset();
    Reopen();
    return StartRun();
  }

  [[nodiscard]] int OutboxCount(std::string_view call) const {
    const auto lines = testing::ReadLines(Folder() / "outbox.jsonl");
    // The quotes are part of the match, so a longer call name that merely contains the wanted one
    // is not counted. The line must have no space after the colon.
    const std::string needle = "\"call\":\"" + std::string(call) + "\"";
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("\"service\":\"Facebook\"") != std::string::npos && line.find(needle) != std::string::npos;
    }));
  }

  testing::LogCapture log_;

 private:
  std::unique_ptr<brevix::BXContainer> container_;
  std::shared_ptr<TechService> tech_;
};

TEST_F(TechServiceTest, FirstLaunchIsTrueOnlyInTheFirstRun) {
  TechService& first = StartRun();
  EXPECT_TRUE(first.IsFirstLaunch());
  // The fallback is true, so false proves the key was written: the next run is prepared while this
  // one still counts as the first.
  EXPECT_FALSE(Store().GetBool("FirstLaunch", true));
  EXPECT_EQ(first.LevelCount(), 0);
  EXPECT_EQ(first.LevelLoop(), 1);
  // The starting loop of 1 is written at once, while the starting count of 0 is not, as the
  // Level_Count check below shows.
  EXPECT_EQ(Store().GetInt("Level_Loop", -1), 1);
  EXPECT_EQ(first.GameTime(), 0.0f);
  EXPECT_FALSE(Store().Has("Level_Count"));
  EXPECT_FALSE(NewRun().IsFirstLaunch());
  EXPECT_FALSE(NewRun().IsFirstLaunch());
}

TEST_F(TechServiceTest, StartInitialisesTheSdkAndActivatesTheApp) {
  StartRun();
  EXPECT_EQ(OutboxCount("Init"), 1);
  EXPECT_EQ(OutboxCount("ActivateApp"), 1);
}

TEST_F(TechServiceTest, LevelCountAndLoopAreSavedAtOnce) {
  TechService& tech = StartRun();
  tech.IncreaseLevelCount();
  tech.IncreaseLevelCount();
  tech.SetLevelLoop(4);
  EXPECT_EQ(Store().GetInt("Level_Count", -1), 2);
  EXPECT_EQ(Store().GetInt("Level_Loop", -1), 4);
  TechService& next = NewRun();
  EXPECT_EQ(next.LevelCount(), 2);
  EXPECT_EQ(next.LevelLoop(), 4);
}

TEST_F(TechServiceTest, PauseAndResumeSaveTheGameTimeAndResumeActivates) {
  TechService& tech = StartRun();
  tech.UpdateGameTimer(3.0f);
  // Three seconds are short of the five after which the timer saves by itself, so the write below
  // comes from the pause.
  ASSERT_FALSE(Store().Has("Game_Time"));
  tech.OnPause(true);
  EXPECT_EQ(Store().GetFloat("Game_Time", -1.0f), 3.0f);
  EXPECT_EQ(OutboxCount("ActivateApp"), 1);
  // Written again on resume, with the same value: paused time is not counted.
  Store().SetFloat("Game_Time", 0.0f);
  // These ten seconds fall in the pause and are dropped: the time stays 3.0 and does not become
  // 13.0.
  tech.UpdateGameTimer(10.0f);
  tech.OnPause(false);
  EXPECT_EQ(Store().GetFloat("Game_Time", -1.0f), 3.0f);
  EXPECT_EQ(OutboxCount("ActivateApp"), 2);
  EXPECT_EQ(OutboxCount("Init"), 1);
  EXPECT_EQ(NewRun().GameTime(), 3.0f);
}

TEST_F(TechServiceTest, TheTimerSavesEveryFiveSecondsOfPlay) {
  TechService& tech = StartRun();
  tech.UpdateGameTimer(4.5f);
  EXPECT_FALSE(Store().Has("Game_Time"));
  // 4.5 + 0.5 is exactly 5.0, and reaching five seconds is enough to save.
  tech.UpdateGameTimer(0.5f);
  EXPECT_EQ(Store().GetFloat("Game_Time", -1.0f), 5.0f);
  EXPECT_EQ(tech.PrevGameTime(), 5.0f);
  // 9.0 - 5.0 leaves 4.0 seconds since the last save, so the store keeps 5.0 while the service
  // counts on.
  tech.UpdateGameTimer(4.0f);
  EXPECT_EQ(Store().GetFloat("Game_Time", -1.0f), 5.0f);
  EXPECT_EQ(tech.GameTime(), 9.0f);
  TechService& next = NewRun();
  // The run ended without a pause, so the four seconds after the last save are lost.
  EXPECT_EQ(next.GameTime(), 5.0f);
  EXPECT_EQ(next.PrevGameTime(), 5.0f);
}

}  // namespace
}  // namespace game
