/*
 * Checks that values written through the save service come back unchanged, survive closing and
 * reopening the preference store, and are stored as exact text. Each test has its own store in a
 * temporary folder. Save() reads and writes through the service, Store() shows the raw text
 * beneath it, and Reopen() replaces both, so a reference taken from either has to be fetched again
 * afterwards.
 */
#include <gtest/gtest.h>

#include "game/data/generated/BXTags.h"
#include "game/services/SaveKeys.h"
#include "game/services/SaveService.h"
#include "game/services/SettingsContainer.h"
#include "game/services/UpgradableBuildingsContainer.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

class SaveServiceTest : public ::testing::Test, public testing::StoreFixture {};

TEST_F(SaveServiceTest, AbsentKeysReadTheirDefaults) {
  SaveService& save = *Save();
  EXPECT_TRUE(save.Load<bool>("FirstLaunch", true));
  EXPECT_EQ(save.Load<int>("Level_Loop", 1), 1);
  EXPECT_EQ(save.Load<float>("Game_Time", 0.25f), 0.25f);
  EXPECT_EQ(save.Load<std::string>("Name", "none"), "none");
  EXPECT_EQ(save.Load<SettingsContainer>("Settings", SettingsContainer(true, false, true)),
            SettingsContainer(true, false, true));
  EXPECT_TRUE(save.Load<UpgradableBuildingsContainer>("UpgradableBuildings", {}).containers.empty());
  // Loading with a default must not store that default: both keys are still absent after the reads
  // above.
  EXPECT_FALSE(save.Has("FirstLaunch"));
  EXPECT_FALSE(save.Has("Settings"));
}

TEST_F(SaveServiceTest, EveryTypeSurvivesANewRun) {
  Save()->Save<bool>("FirstLaunch", false);
  Save()->Save<int>("Level_Count", 7);
  Save()->Save<float>("Game_Time", 12.5f);
  Save()->Save<std::string>("Text", "x/y");
  Save()->Save<SettingsContainer>("Settings", SettingsContainer(false, true, false));
  Reopen();
  SaveService& save = *Save();
  // Each default passed here differs from the saved value, for example 0 against 7, so a load that
  // fell back to its default would fail.
  EXPECT_FALSE(save.Load<bool>("FirstLaunch", true));
  EXPECT_EQ(save.Load<int>("Level_Count", 0), 7);
  EXPECT_EQ(save.Load<float>("Game_Time", 0.0f), 12.5f);
  EXPECT_EQ(save.Load<std::string>("Text", ""), "x/y");
  EXPECT_EQ(save.Load<SettingsContainer>("Settings", SettingsContainer(true, true, true)),
            SettingsContainer(false, true, false));
}

TEST_F(SaveServiceTest, ClearRemovesTheKeyAndAbsentKeysClearQuietly) {
  Save()->Save<int>("CurrentTaskIndex", 3);
  // Without this check a save that never landed would let the test pass, since the key would be
  // absent after Clear anyway.
  ASSERT_TRUE(Save()->Has("CurrentTaskIndex"));
  Save()->Clear("CurrentTaskIndex");
  EXPECT_FALSE(Save()->Has("CurrentTaskIndex"));
  // Capturing starts after the first Clear, so the no-error check covers just the key that was
  // never saved.
  testing::LogCapture log;
  Save()->Clear("CurrentTaskProgress");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  // Shows that the removal reached the file and not only the open store.
  Reopen();
  EXPECT_FALSE(Save()->Has("CurrentTaskIndex"));
}

TEST_F(SaveServiceTest, SettingsTextIsTheCompactRecord) {
  Save()->Save<SettingsContainer>(SaveKeys::Settings, SettingsContainer(true, true, true));
  // The literal key also pins the value of SaveKeys::Settings, which runs already saved under.
  EXPECT_EQ(Store().GetString("Settings"), R"({"IsVibrations":true,"IsMusic":true,"IsSFX":true})");
  Save()->Save<SettingsContainer>(SaveKeys::Settings, SettingsContainer(false, true, false));
  EXPECT_EQ(Store().GetString("Settings"), R"({"IsVibrations":false,"IsMusic":true,"IsSFX":false})");
}

TEST_F(SaveServiceTest, BuildingsTextIsTheCompactRecordWithNamedTags) {
  UpgradableBuildingsContainer list;
  list.isLoaded = true;
  UpgradableBuildingContainer building;
  building.id = 17;
  building.currentLevel = 2;
  CurrentResourceCountContainer paid;
  paid.resourceTagName = BXTags::Resource_Wood;
  paid.count = 15;
  building.currentResourcesCounts.push_back(paid);
  list.containers.push_back(building);
  Save()->Save<UpgradableBuildingsContainer>(SaveKeys::UpgradableBuildings, list);
  // The tag is stored as an object with both its name and its id, so a change to either in the
  // generated tags changes this text.
  EXPECT_EQ(Store().GetString("UpgradableBuildings"),
            R"({"containers":[{"id":17,"currentLevel":2,"currentResourcesCounts":[{"resourceTagName":)"
            R"({"name":"Resource/Wood","id":"828d4258-af7b-4820-adbe-62999a1b28d2"},"count":15}]}],"isLoaded":true})");

  const auto read = Save()->Load<UpgradableBuildingsContainer>(SaveKeys::UpgradableBuildings, {});
  // Stops the test here on a wrong size, because indexing an empty vector below would be undefined
  // behaviour.
  ASSERT_EQ(read.containers.size(), 1u);
  EXPECT_EQ(read.containers[0].id, 17);
  EXPECT_EQ(read.containers[0].currentLevel, 2);
  ASSERT_EQ(read.containers[0].currentResourcesCounts.size(), 1u);
  EXPECT_EQ(read.containers[0].currentResourcesCounts[0].resourceTagName, BXTags::Resource_Wood);
  EXPECT_EQ(read.containers[0].currentResourcesCounts[0].resourceTagName.Name(), "Resource/Wood");
  EXPECT_EQ(read.containers[0].currentResourcesCounts[0].count, 15);
}

}  // namespace
}  // namespace game
