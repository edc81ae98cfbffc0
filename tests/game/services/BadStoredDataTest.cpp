/*
 * Checks that saved values of the wrong type or with broken text are read as defaults, with a
 * warning, and do no harm to their neighbours. The table cases write one bad value straight into
 * the preference store and read it back through the save service. The last test goes further: it
 * starts the game services on a store that mixes bad and good keys, then changes the bad ones and
 * looks at what is stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/generated/BXTags.h"
#include "game/services/SaveService.h"
#include "game/services/SettingsContainer.h"
#include "game/services/SettingsService.h"
#include "game/services/UpgradableBuildingsContainer.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

using platform::PreferenceStore;

struct BadStoredCase {
  std::string name;
  std::function<void(PreferenceStore&)> write;
  std::function<void(const SaveService&)> expect;
};

// The default has all three switches on, so a false in the result can only have come from the
// stored text.
SettingsContainer LoadSettings(const SaveService& save) {
  return save.Load<SettingsContainer>("Settings", SettingsContainer(true, true, true));
}

UpgradableBuildingsContainer LoadBuildings(const SaveService& save) {
  return save.Load<UpgradableBuildingsContainer>("UpgradableBuildings", {});
}

// A plain value must be held in the type it is read as; nothing is converted. The text "3" does
// not become level 3, 2.5 is not cut to 2, and a stored int 0 does not turn the first launch flag
// to false. JSON that cannot be parsed, or whose top level is not an object, gives the whole
// default. Inside a readable object the fallback works per field: music stored as "off" stays on,
// while the two switches beside it are read as false.
const BadStoredCase kBadStoredCases[] = {
    {"CountHeldAsText", [](PreferenceStore& s) { s.SetString("Resource_Resource/Wood", "ten"); },
     [](const SaveService& save) { EXPECT_EQ(save.Load<int>("Resource_Resource/Wood", 0), 0); }},
    {"LevelHeldAsText", [](PreferenceStore& s) { s.SetString("Level", "3"); },
     [](const SaveService& save) { EXPECT_EQ(save.Load<int>("Level", 0), 0); }},
    {"BackpackHeldAsFloat", [](PreferenceStore& s) { s.SetFloat("Backpack", 2.5f); },
     [](const SaveService& save) { EXPECT_EQ(save.Load<int>("Backpack", 0), 0); }},
    {"ToolLevelHeldAsBool", [](PreferenceStore& s) { s.SetBool("CraftTool_CraftTool/Axe", true); },
     [](const SaveService& save) { EXPECT_EQ(save.Load<int>("CraftTool_CraftTool/Axe", 1), 1); }},
    {"GameTimeHeldAsText", [](PreferenceStore& s) { s.SetString("Game_Time", "12.5"); },
     [](const SaveService& save) { EXPECT_EQ(save.Load<float>("Game_Time", 0.0f), 0.0f); }},
    {"FirstLaunchHeldAsInt", [](PreferenceStore& s) { s.SetInt("FirstLaunch", 0); },
     [](const SaveService& save) { EXPECT_TRUE(save.Load<bool>("FirstLaunch", true)); }},
    {"SettingsNotJson", [](PreferenceStore& s) { s.SetString("Settings", R"({"IsVibrations":fal)"); },
     [](const SaveService& save) { EXPECT_EQ(LoadSettings(save), SettingsContainer(true, true, true)); }},
    {"SettingsAnArray", [](PreferenceStore& s) { s.SetString("Settings", "[false,false,false]"); },
     [](const SaveService& save) { EXPECT_EQ(LoadSettings(save), SettingsContainer(true, true, true)); }},
    {"SettingsHeldAsInt", [](PreferenceStore& s) { s.SetInt("Settings", 0); },
     [](const SaveService& save) { EXPECT_EQ(LoadSettings(save), SettingsContainer(true, true, true)); }},
    {"SettingsOneSwitchOfAnotherType",
     [](PreferenceStore& s) { s.SetString("Settings", R"({"IsVibrations":false,"IsMusic":"off","IsSFX":false})"); },
     [](const SaveService& save) { EXPECT_EQ(LoadSettings(save), SettingsContainer(false, true, false)); }},
    {"BuildingsNotJson", [](PreferenceStore& s) { s.SetString("UpgradableBuildings", R"({"containers":[{"id":)"); },
     [](const SaveService& save) { EXPECT_TRUE(LoadBuildings(save).containers.empty()); }},
    {"BuildingsListOfAnotherType",
     [](PreferenceStore& s) { s.SetString("UpgradableBuildings", R"({"containers":{"id":1},"isLoaded":true})"); },
     [](const SaveService& save) { EXPECT_TRUE(LoadBuildings(save).containers.empty()); }},
    {"BuildingsOneFieldOfAnotherType",
     [](PreferenceStore& s) {
       // The pieces join into one JSON text with two buildings: the first has a text for its id,
       // the second a fraction for a resource count.
       s.SetString("UpgradableBuildings",
                   R"({"containers":[{"id":"seven","currentLevel":2,"currentResourcesCounts":[]},)"
                   R"({"id":4,"currentLevel":1,"currentResourcesCounts":[{"resourceTagName":)"
                   R"({"name":"Resource/Rock","id":"7c7a0858-ddb7-46a2-b485-e957adeac1cc"},"count":3.5}]}],)"
                   R"("isLoaded":true})");
     },
     [](const SaveService& save) {
       // A bad field costs only itself. Both buildings stay in the list, the id "seven" becomes 0
       // while level 2 beside it is kept, and the count 3.5 becomes 0, not 3, while its resource
       // tag is still read.
       const auto list = LoadBuildings(save);
       ASSERT_EQ(list.containers.size(), 2u);
       EXPECT_EQ(list.containers[0].id, 0);
       EXPECT_EQ(list.containers[0].currentLevel, 2);
       EXPECT_EQ(list.containers[1].id, 4);
       ASSERT_EQ(list.containers[1].currentResourcesCounts.size(), 1u);
       EXPECT_EQ(list.containers[1].currentResourcesCounts[0].resourceTagName, BXTags::Resource_Rock);
       EXPECT_EQ(list.containers[1].currentResourcesCounts[0].count, 0);
     }},
    {"BuildingsHeldAsInt", [](PreferenceStore& s) { s.SetInt("UpgradableBuildings", 1); },
     [](const SaveService& save) { EXPECT_TRUE(LoadBuildings(save).containers.empty()); }},
};

class BadStoredDataTest : public ::testing::TestWithParam<BadStoredCase>, public testing::StoreFixture {};

TEST_P(BadStoredDataTest, ReadsAsTheDefaultAndIsReported) {
  GetParam().write(Store());
  // The capture starts after the bad value is written, so the warning counted below comes from
  // reading it.
  testing::LogCapture log;
  GetParam().expect(*Save());
  EXPECT_GE(log.Count(platform::LogLevel::Warning), 1);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadStoredDataTest, ::testing::ValuesIn(kBadStoredCases),
                         [](const ::testing::TestParamInfo<BadStoredCase>& info) { return info.param.name; });

class BadStoredRunTest : public ::testing::Test, public testing::GameServicesFixture {};

TEST_F(BadStoredRunTest, AnUnreadableKeyCostsNothingElse) {
  // Two unreadable keys among three good ones, all written before the services start, because that
  // is when the saved values are read.
  Store().SetString("Settings", "not json at all");
  Store().SetString("Resource_Resource/Money", "lots");
  Store().SetInt("Resource_Resource/Wood", 5);
  Store().SetInt("Level", 3);
  Store().SetInt("Backpack", 1);
  testing::LogCapture log;
  StartAndSettle();
  // The settings service is made and injected by hand here, with the log capture already running,
  // so its complaint about "Settings" is caught along with the wallet's.
  auto settingsService = std::make_shared<SettingsService>();
  brevix::BXContainer container;
  container.Bind(Save());
  container.Bind(settingsService);
  container.Inject();
  SettingsService& settings = *settingsService;

  EXPECT_TRUE(log.Mentions("Settings"));
  EXPECT_TRUE(log.Mentions("Resource_Resource/Money"));
  EXPECT_TRUE(settings.IsVibration());
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), 0);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 5);
  EXPECT_EQ(Bookkeeping().GetLevel(), 3);
  EXPECT_EQ(Player().GetBackpackLevel(), 1);

  // The next change of a bad key replaces it with a readable value and leaves the others alone.
  settings.SetVibrationState(false);
  Wallet().AddResource(BXTags::Resource_Money, 4);
  // The settings are saved as a whole, so the broken text is replaced by a full object: the switch
  // just changed plus the defaults of the other two.
  EXPECT_EQ(Store().GetString("Settings"), R"({"IsVibrations":false,"IsMusic":true,"IsSFX":true})");
  // The unreadable count was taken as 0, so adding 4 stores 4. The fallback of -1 in these reads
  // would show a key that is missing.
  EXPECT_EQ(Store().GetInt("Resource_Resource/Money", -1), 4);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 5);
  EXPECT_EQ(Store().GetInt("Level", -1), 3);
}

}  // namespace
}  // namespace game
