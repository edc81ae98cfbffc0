/*
 * Checks which haptic presets are played, that the vibration setting mutes them, and that a call
 * with a delay is dropped when it comes too soon after the last play. The service reads the time
 * through a callback returning now_, so tests move time by assigning it, and they read the played
 * presets back from the outbox file. The last tests cover the clock from MainLoopClock, which
 * advances with the frames of one engine and not with real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/core/injection/BXContainer.h"
#include "game/services/SettingsService.h"
#include "game/services/VibrationsService.h"
#include "platform/core/Engine.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

using platform::HapticPreset;

class VibrationsServiceTest : public ::testing::Test, public testing::StoreFixture {
 protected:
  VibrationsServiceTest() {
    auto outbox = std::make_shared<platform::Outbox>(Folder() / "outbox.jsonl");
    settings_ = std::make_shared<SettingsService>();
    // The callback reads now_ afresh at each call, so an assignment in a test takes effect at
    // once. It captures the fixture, whose now_ is declared before the service and so outlives it.
    vibrations_ =
        std::make_shared<VibrationsService>(std::make_shared<platform::HapticPresets>(outbox), [this] { return now_; });
    container_.Bind(Save());
    container_.Bind(settings_);
    container_.Bind(vibrations_);
    container_.Inject();
  }

  // The presets played so far, by name.
  [[nodiscard]] std::vector<std::string> Played() const {
    std::vector<std::string> presets;
    for (const std::string& line : testing::ReadLines(Folder() / "outbox.jsonl")) {
      const auto json = nlohmann::json::parse(line);
      // Lines from other services are skipped, while a line without these fields makes at() throw
      // and fails the test.
      if (json.at("service") == "Haptics") presets.push_back(json.at("preset"));
    }
    return presets;
  }

  // Starts far above 0.0, the last play time of a fresh service, so the first call with a delay of
  // 0.5 gets through.
  double now_ = 10.0;
  testing::LogCapture log_;
  brevix::BXContainer container_;
  std::shared_ptr<SettingsService> settings_;
  std::shared_ptr<VibrationsService> vibrations_;
};

TEST_F(VibrationsServiceTest, PlaysEachPresetAndLogsIt) {
  vibrations_->PlayVibro(HapticPreset::SoftImpact);
  now_ = 10.1;
  // No delay is given, so 0.1 s after the last play is not too soon.
  vibrations_->PlayVibro(HapticPreset::Selection);
  EXPECT_EQ(Played(), (std::vector<std::string>{"SoftImpact", "Selection"}));
  EXPECT_EQ(vibrations_->PrevVibroTime(), 10.1);
  EXPECT_TRUE(log_.Mentions("Vibro: SoftImpact"));
}

TEST_F(VibrationsServiceTest, NothingPlaysWhileVibrationIsOff) {
  settings_->SetVibrationState(false);
  vibrations_->PlayVibro(HapticPreset::SoftImpact);
  vibrations_->PlayVibro(HapticPreset::Selection, 0.5f);
  EXPECT_TRUE(Played().empty());
  // A muted call must leave the last play time alone; otherwise the limited call after switching
  // on, made at the same now_, would be dropped.
  EXPECT_EQ(vibrations_->PrevVibroTime(), 0.0);
  settings_->SetVibrationState(true);
  vibrations_->PlayVibro(HapticPreset::Selection, 0.5f);
  EXPECT_EQ(Played(), std::vector<std::string>{"Selection"});
}

struct IntervalCase {
  const char* name;
  double gap;
  int played;
};

class VibrationsIntervalTest : public VibrationsServiceTest, public ::testing::WithParamInterface<IntervalCase> {};

// The gap has to exceed the delay; both limited calls and the unlimited one share the last time.
TEST_P(VibrationsIntervalTest, ALimitedPresetNeedsMoreThanTheDelaySinceTheLast) {
  vibrations_->PlayVibro(HapticPreset::SoftImpact, 0.5f);
  // The first play is at 10.0. A gap of 0.5 gives 10.5 - 10.0 = 0.5, which does not exceed the
  // delay, so one preset is played; 0.5001 gives two.
  now_ += GetParam().gap;
  vibrations_->PlayVibro(HapticPreset::Selection, 0.5f);
  EXPECT_EQ(static_cast<int>(Played().size()), GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(Gaps, VibrationsIntervalTest,
                         ::testing::Values(IntervalCase{"Gap0_0", 0.0, 1}, IntervalCase{"Gap0_25", 0.25, 1},
                                           IntervalCase{"Gap0_5", 0.5, 1}, IntervalCase{"Gap0_5001", 0.5001, 2},
                                           IntervalCase{"Gap2_0", 2.0, 2}),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) {
                           // The names use an underscore for the decimal point, since gtest allows
                           // only letters, digits and underscores here.
                           return std::string(info.param.name);
                         });

TEST_F(VibrationsServiceTest, AnUnlimitedHitAlsoRestartsTheInterval) {
  vibrations_->PlayVibro(HapticPreset::SoftImpact, 0.5f);
  now_ = 10.4;
  vibrations_->PlayVibro(HapticPreset::SoftImpact);
  now_ = 10.8;
  // 10.8 is 0.8 s after the first hit but only 0.4 s after the unlimited one, so this call is
  // dropped.
  vibrations_->PlayVibro(HapticPreset::Selection, 0.5f);
  EXPECT_EQ(Played(), (std::vector<std::string>{"SoftImpact", "SoftImpact"}));
  // 11.0 is 0.6 s after the hit at 10.4. Had the dropped call at 10.8 moved the last time, the gap
  // would be 0.2 and this one would be dropped too.
  now_ = 11.0;
  vibrations_->PlayVibro(HapticPreset::Selection, 0.5f);
  EXPECT_EQ(Played().size(), 3u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(RealTimeClockTest, FollowsTheMainLoopsClockSoAHeadlessRunPlaysTheSameEveryTime) {
  platform::Engine engine;
  const RealTimeClock clock = MainLoopClock(engine);
  const double start = clock();
  engine.RunFrames(32);
  EXPECT_DOUBLE_EQ(clock() - start, 0.5) << "32 frames of 1/64 s, however long they took";
}

// The clock follows the engine it was made for, not the one that lives now.
TEST(RealTimeClockTest, FollowsItsOwnEngineNotTheOneMadeLater) {
  platform::Engine engine;
  const RealTimeClock clock = MainLoopClock(engine);
  engine.RunFrames(16);
  platform::Engine later;
  later.RunFrames(4);
  // 16 / 64 = 0.25, where a clock following the later engine would read 4 / 64 = 0.0625.
  EXPECT_DOUBLE_EQ(clock(), 0.25);
}

}  // namespace
}  // namespace game
