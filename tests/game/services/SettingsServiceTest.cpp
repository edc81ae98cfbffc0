/*
 * Checks that the vibration, music and SFX switches start on, are saved together as one record,
 * and come back in the next run. A run is a new container and settings service over the current
 * store: StartRun() makes one, and NewRun() drops it, reopens the store and starts another. A
 * reference returned for an earlier run must not be used after NewRun().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/core/injection/BXContainer.h"
#include "game/services/SettingsService.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

class SettingsServiceTest : public ::testing::Test, public testing::StoreFixture {
 protected:
  SettingsService& StartRun() {
    container_ = std::make_unique<brevix::BXContainer>();
    settings_ = std::make_shared<SettingsService>();
    container_->Bind(Save());
    container_->Bind(settings_);
    container_->Inject();
    return *settings_;
  }

  // The container was given the save service, so it is released before Reopen(); a share left in
  // it would keep the old store open while the same file is opened again.
  SettingsService& NewRun() {
    container_.reset();
    settings_.reset();
    Reopen();
    return StartRun();
  }

 private:
  std::unique_ptr<brevix::BXContainer> container_;
  std::shared_ptr<SettingsService> settings_;
};

TEST_F(SettingsServiceTest, EverySwitchIsOnInAFirstRunAndNothingIsWritten) {
  SettingsService& settings = StartRun();
  EXPECT_TRUE(settings.IsVibration());
  EXPECT_TRUE(settings.IsMusic());
  EXPECT_TRUE(settings.IsSFX());
  EXPECT_FALSE(Store().Has("Settings"));
}

struct SwitchCase {
  std::string name;
  // A std::function accepts the pointers to member functions in the table below and takes the
  // service as its first argument.
  std::function<void(SettingsService&, bool)> set;
  std::function<bool(const SettingsService&)> get;
  const char* offText;
};

class SettingsSwitchTest : public SettingsServiceTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, SwitchingOffIsSavedAndKeptInTheNextRun) {
  GetParam().set(StartRun(), false);
  // Each expected text has a single false, so a setter that touched another switch would fail too.
  EXPECT_EQ(Store().GetString("Settings"), GetParam().offText);
  SettingsService& settings = NewRun();
  EXPECT_FALSE(GetParam().get(settings));
  // On is also the default, so the third run reads on only if the stored false was replaced.
  GetParam().set(settings, true);
  EXPECT_TRUE(GetParam().get(NewRun()));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"Vibration", &SettingsService::SetVibrationState, &SettingsService::IsVibration,
                                 R"({"IsVibrations":false,"IsMusic":true,"IsSFX":true})"},
                      SwitchCase{"Music", &SettingsService::SetMusicState, &SettingsService::IsMusic,
                                 R"({"IsVibrations":true,"IsMusic":false,"IsSFX":true})"},
                      SwitchCase{"SFX", &SettingsService::SetSFXState, &SettingsService::IsSFX,
                                 R"({"IsVibrations":true,"IsMusic":true,"IsSFX":false})"}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(SettingsServiceTest, SettingASwitchToItsValueStillWrites) {
  SettingsService& settings = StartRun();
  // The switch is already on and the key absent, so the text below shows that the setter saves
  // without comparing values.
  settings.SetVibrationState(true);
  EXPECT_EQ(Store().GetString("Settings"), R"({"IsVibrations":true,"IsMusic":true,"IsSFX":true})");
}

}  // namespace
}  // namespace game
