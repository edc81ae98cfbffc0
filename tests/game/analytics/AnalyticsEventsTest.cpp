/*
 * Checks the names and parameter lists of the game's analytics events against a table of expected
 * values. A row of kEvents holds a factory for its event, and one parameterised test calls it,
 * compares the name and then walks the list by index, so order counts as much as content. The test
 * reads the list from the same event a second time to see that reading does not change it. A new
 * event is covered by adding a row, whose label also becomes part of the test's name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/analytics/CharacterUpgradeAnalyticsEvent.h"
#include "game/analytics/LevelFinishAnalyticsEvent.h"
#include "game/analytics/LevelStartAnalyticsEvent.h"
#include "game/analytics/SettingsAnalyticsEvent.h"
#include "game/analytics/StageStartAnalyticsEvent.h"
#include "game/analytics/TechnicalAnalyticsEvent.h"
#include "game/analytics/TutorialAnalyticsEvent.h"

namespace game {
namespace {

using brevix::BXAnalyticsEventParameterTypes;
using brevix::BXAnalyticsParameter;
using brevix::BXCustomAnalyticsEvent;

// One parameter as the event should report it. The type is stated beside the value because a
// parameter reports the two through separate calls, and the test checks both.
struct Expected {
  BXAnalyticsEventParameterTypes type;
  std::string name;
  BXAnalyticsParameter::Value value;
};

// Flags are expected as numbers too: true is L(..., 1) and false is L(..., 0).
Expected L(std::string name, std::int64_t value) { return {BXAnalyticsEventParameterTypes::Long, name, value}; }
Expected S(std::string name, std::string value) { return {BXAnalyticsEventParameterTypes::String, name, value}; }

// Holds a factory rather than an event because the rows are copied into the test parameters, and a
// unique_ptr member could not be copied.
struct EventCase {
  std::string label;
  std::function<std::unique_ptr<BXCustomAnalyticsEvent>()> make;
  std::string name;
  std::vector<Expected> parameters;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EventCase. Without it a failure would print the row as raw bytes.
void PrintTo(const EventCase& row, std::ostream* out) { *out << row.label; }

// Distinct argument values, so that a swapped pair shows.
const std::vector<EventCase> kEvents = {
    {"technical first start",
     [] { return std::make_unique<TechnicalAnalyticsEvent>("loading_done", true); },
     "technical",
     {S("step_name", "loading_done"), L("first_start", 1)}},
    {"technical later start",
     [] { return std::make_unique<TechnicalAnalyticsEvent>("", false); },
     "technical",
     {S("step_name", ""), L("first_start", 0)}},
    {"level start",
     [] { return std::make_unique<LevelStartAnalyticsEvent>(3, "Forest", 7, 2, 640); },
     "level_start",
     {L("level_number", 3), S("level_name", "Forest"), L("level_count", 7), L("level_loop", 2), L("game_time", 640)}},
    {"level finish",
     [] { return std::make_unique<LevelFinishAnalyticsEvent>(3, "Forest", 7, 2, 95, 735, 100); },
     "level_finish",
     {L("level_number", 3), S("level_name", "Forest"), L("level_count", 7), L("level_loop", 2), L("level_time", 95),
      L("game_time", 735), L("progress", 100)}},
    {"stage start",
     [] { return std::make_unique<StageStartAnalyticsEvent>(3, "Forest", 7, 2, 4, "Mill", 700); },
     "stage_start",
     {L("level_number", 3), S("level_name", "Forest"), L("level_count", 7), L("level_loop", 2), L("stage_number", 4),
      S("stage_name", "Mill"), L("game_time", 700)}},
    {"character upgrade",
     [] { return std::make_unique<CharacterUpgradeAnalyticsEvent>(3, "Forest", 7, 2, 95, 735, "Axe", 5); },
     "character_upgrade",
     {L("level_number", 3), S("level_name", "Forest"), L("level_count", 7), L("level_loop", 2), L("level_time", 95),
      L("game_time", 735), S("type", "Axe"), L("level", 5)}},
    {"settings on",
     [] { return std::make_unique<SettingsAnalyticsEvent>(3, "Forest", 7, "vibration", true); },
     "settings",
     {L("level_number", 3), S("level_name", "Forest"), L("level_count", 7), S("type", "vibration"), L("state", 1)}},
    {"settings off",
     [] { return std::make_unique<SettingsAnalyticsEvent>(-1, "", 0, "music", false); },
     "settings",
     {L("level_number", -1), S("level_name", ""), L("level_count", 0), S("type", "music"), L("state", 0)}},
    // The list holds game_time before step_name, the other way round from the constructor.
    {"tutorial",
     [] { return std::make_unique<TutorialAnalyticsEvent>(1, "Meadow", 7, "first_tree", 42); },
     "tutorial",
     {L("level_number", 1), S("level_name", "Meadow"), L("level_count", 7), L("game_time", 42),
      S("step_name", "first_tree")}},
};

class AnalyticsEventsTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnalyticsEventsTest, NameAndParametersInListOrder) {
  const EventCase& row = GetParam();
  const std::unique_ptr<BXCustomAnalyticsEvent> event = row.make();
  EXPECT_EQ(event->Name(), row.name);
  const std::vector<BXAnalyticsParameter> parameters = event->AnalyticsParameters();
  // Stops the test on a length mismatch, since the loop below indexes both lists by the same
  // counter.
  ASSERT_EQ(parameters.size(), row.parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Adds the index to the message of a failure inside this turn of the loop.
    SCOPED_TRACE("parameter " + std::to_string(i));
    EXPECT_EQ(parameters[i].ParameterName(), row.parameters[i].name);
    EXPECT_EQ(parameters[i].ParameterType(), row.parameters[i].type);
    // Variants are equal only when they hold the same alternative, so the number 1 does not match
    // the text "1".
    EXPECT_EQ(parameters[i].ParameterValue(), row.parameters[i].value);
  }
  // The list is filled once; every read gives the same list.
  const std::vector<BXAnalyticsParameter> again = event->AnalyticsParameters();
  // The second reading is compared by length and values; names and types were checked on the
  // first.
  ASSERT_EQ(again.size(), parameters.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].ParameterValue(), parameters[i].ParameterValue());
}

// The full name of a case joins these parts, as in
// Events/AnalyticsEventsTest.NameAndParametersInListOrder/technical_first_start.
INSTANTIATE_TEST_SUITE_P(Events, AnalyticsEventsTest, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "settings on" becomes "settings_on". Labels must still differ after
                           // this, because GoogleTest refuses duplicate names.
                           std::string name = info.param.label;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace game
