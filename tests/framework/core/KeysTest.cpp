/*
 * Pins the identity rules of keys, the editor entries they are authored in, and the step that lays
 * remote JSON over a database's authored values. A key is identified by its id, and in some
 * comparisons also by its class; the name is only carried along. Group containers flatten into
 * generation records of id and path. TuningDatabase registers its fields with the reflection
 * layer, and UpdateRemoteData assigns those that a JSON object names. Problems are checked through
 * the log messages that the fixture collects.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/core/context/BXDebug.h"
#include "framework/core/events/BXEvent.h"
#include "framework/core/events/BXEventsDatabase.h"
#include "framework/core/keys/BXConstants.h"
#include "framework/core/keys/BXDatabase.h"
#include "framework/core/keys/KeyJson.h"
#include "framework/core/tags/BXTag.h"
#include "framework/core/tags/BXTagsDatabase.h"
#include "framework/core/tags/BXTagsGroup.h"
#include "platform/core/Log.h"

namespace brevix {
namespace {

const std::string kWood = "5b1c5d4e-8f0a-4d2b-9c3e-1a2b3c4d5e6f";

bool IsGuidText(const std::string& text) {
  static const std::regex pattern("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  return std::regex_match(text, pattern);
}

// ---- keys ----

TEST(KeyTest, ANewIdKeyIsNamedNoneWithAFreshGuid) {
  const BXTag a = BXTag::NewId();
  const BXEvent b = BXEvent::NewId();
  // None is only the starting name here: IsNone looks at the id, which is already filled, so the
  // key is not None.
  EXPECT_EQ(a.Name(), "None");
  EXPECT_TRUE(IsGuidText(a.Id())) << a.Id();
  EXPECT_FALSE(a.IsNone());
  EXPECT_NE(a.Id(), b.Id());
}

TEST(KeyTest, NoneIsABlankId) {
  struct Case {
    BXTag key;
    bool none;
  };
  const std::vector<Case> cases{{BXTag(), true},
                                {BXTag("", "Resource/Wood"), true},
                                {BXTag("   ", "x"), true},
                                {BXTag("\t\n", "x"), true},
                                {BXTag(kWood, "Resource/Wood"), false}};
  for (const Case& c : cases) EXPECT_EQ(c.key.IsNone(), c.none) << "'" << c.key.Id() << "'";
  EXPECT_EQ(BXTag().GetHashCode(), 0u);
}

TEST(KeyTest, ResetMakesTheKeyNoneAndKeepsTheName) {
  BXTag tag(kWood, "Resource/Wood");
  EXPECT_NE(tag.GetHashCode(), 0u);
  // Only the id is cleared. The hash drops to 0 with it, which shows that the hash depends on the
  // id, while ToString still gives the name.
  tag.Reset();
  EXPECT_TRUE(tag.IsNone());
  EXPECT_EQ(tag.GetHashCode(), 0u);
  EXPECT_EQ(tag.ToString(), "Resource/Wood");
}

TEST(KeyTest, EqualityOperatorComparesIdsOnlyWhileEqualsAlsoComparesTheClass) {
  const BXTag tag(kWood, "Resource/Wood");
  const BXEvent event(kWood, "GameTask/Collect");
  const BXTag renamed(kWood, "Other/Name");
  const BXTag other("00000000-0000-0000-0000-000000000001", "Resource/Wood");

  EXPECT_TRUE(tag == event);
  EXPECT_FALSE(tag != event);
  // The two overloads differ: by reference only the ids count, by pointer the class must match as
  // well. A tag and an event sharing an id are therefore equal in the first form and not in the
  // second.
  EXPECT_TRUE(tag.Equals(static_cast<const BXType&>(event)));
  EXPECT_FALSE(tag.Equals(static_cast<const BXType*>(&event)));
  EXPECT_FALSE(tag.Equals(static_cast<const BXType*>(nullptr)));
  EXPECT_TRUE(tag.Equals(static_cast<const BXType*>(&tag)));
  EXPECT_TRUE(tag.Equals(static_cast<const BXType*>(&renamed)));
  EXPECT_EQ(tag.GetHashCode(), renamed.GetHashCode());
  EXPECT_FALSE(tag == other);

  // The set holds tag and renamed as one entry, as they share id and class, and other as the
  // second, although its name equals that of tag.
  const std::unordered_set<BXTag> set{tag, renamed, other};
  EXPECT_EQ(set.size(), 2u) << "same class and id: one entry";
}

TEST(KeyTest, AbsentKeysCompareByTheNullRules) {
  const BXTag none;
  EXPECT_TRUE(BXType::Same(nullptr, nullptr));
  EXPECT_FALSE(BXType::Same(&none, nullptr)) << "a present key is not null, even when None";
  EXPECT_FALSE(BXType::Same(nullptr, &none));
  const BXTag a(kWood, "a");
  const BXEvent b(kWood, "b");
  EXPECT_TRUE(BXType::Same(&a, &b));
}

TEST(KeyTest, FromContainerCopiesTheEntryAndCastsToTheAskedClass) {
  const BXTagContainer entry("Resource/Wood", kWood);
  BXTag tag;
  // On success the call returns the key itself, now filled; asking for a class the key does not
  // have gives null.
  EXPECT_EQ(tag.FromContainer<BXTag>(entry), &tag);
  EXPECT_EQ(tag.Id(), kWood);
  EXPECT_EQ(tag.Name(), "Resource/Wood");
  EXPECT_EQ(tag.FromContainer<BXEvent>(entry), nullptr);
}

TEST(KeyTest, AKeyIsWrittenAsNameThenId) {
  const BXTag tag(kWood, "Resource/Wood");
  // ordered_json keeps the order of insertion; the plain json type sorts its keys and would put id
  // before name. The round trip checks the name apart, since == compares ids alone.
  nlohmann::ordered_json json = tag;
  EXPECT_EQ(json.dump(), R"({"name":"Resource/Wood","id":")" + kWood + R"("})");
  EXPECT_EQ(json.get<BXTag>(), tag);
  EXPECT_EQ(json.get<BXTag>().Name(), "Resource/Wood");
}

TEST(KeyTest, Constants) {
  EXPECT_EQ(BXConstants::EmptyGUIDString, "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(BXConstants::NONE, "None");
  for (auto byte : BXConstants::EmptyGUID) EXPECT_EQ(byte, 0);
}

// ---- editor entries ----

TEST(TypeContainerTest, ABlankIdGetsAGuidBeforeSerialisationAndAnIdIsKept) {
  // The container takes the name first and the id second, the reverse of BXTag.
  BXTagContainer blank("Wood", "   ");
  blank.OnBeforeSerialize();
  EXPECT_TRUE(IsGuidText(blank.Id())) << blank.Id();
  // A second pass must keep the generated id, or an entry would change identity whenever it is
  // serialised.
  const std::string first = blank.Id();
  blank.OnBeforeSerialize();
  EXPECT_EQ(blank.Id(), first);

  BXTagContainer authored("Wood", kWood);
  authored.OnBeforeSerialize();
  EXPECT_EQ(authored.Id(), kWood);
}

TEST(GenerationTest, EventsMapEachIdToGroupAndNameAndARepeatedIdKeepsTheLastName) {
  // e1 appears in both groups. Its record stays single: GameTask/UpdateBuildTask is replaced by
  // UI/Again, and e1 is still the first of the three pairs. The order counts, because the
  // comparison below is between vectors.
  const BXEventsDatabase database({
      BXEventsGroupContainer(
          "GameTask", "g1",
          {BXEventContainer("UpdateBuildTask", "e1"), BXEventContainer("UpdateCollectResourceTask", "e2")}),
      BXEventsGroupContainer("UI", "g2", {BXEventContainer("Open", "e3"), BXEventContainer("Again", "e1")}),
  });
  EXPECT_EQ(database.Title(), "Events");
  const std::vector<BXGenerationData> records = database.GetGenerationData();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].FileName, "BXEvents");
  EXPECT_EQ(records[0].Usings, std::vector<std::string>{"using Brevix.Events.Runtime;"});
  EXPECT_EQ(records[0].BXType, platform::TypeOf<BXEvent>());
  const std::vector<std::pair<std::string, std::string>> expected{
      {"e1", "UI/Again"}, {"e2", "GameTask/UpdateCollectResourceTask"}, {"e3", "UI/Open"}};
  EXPECT_EQ(records[0].Properties, expected);
}

// ---- databases and the remote override ----

enum class Quality { Low = 0, High = 1 };

// An element of a replaced array starts from these defaults, not from the authored element at the
// same index.
struct Level {
  int price = 0;
  float speed = 0.0f;

 private:
  static const platform::Registered registration_;
};
const platform::Registered Level::registration_ =
    platform::Reflect<Level>("KeysTest.Level").Field("price", &Level::price).Field("speed", &Level::speed).Register();

// The fields reach different conversions, from plain numbers and an enum to a nested key and an
// array of records.
class TuningDatabase final : public BXDatabase {
 public:
  [[nodiscard]] std::string Title() const override { return "Tuning"; }
  [[nodiscard]] std::string RemoteKey() const override { return remoteKey; }

  std::string remoteKey;
  int capacity = 10;
  float rate = 1.5f;
  bool enabled = true;
  std::string label = "authored";
  Quality quality = Quality::Low;
  BXTag resource{kWood, "Resource/Wood"};
  std::vector<Level> levels{{1, 1.0f}, {2, 2.0f}};
  // A byte holds 0 to 255, so the remote value 300 below is a range error and not a silent wrap to
  // 44.
  std::uint8_t small = 7;

 private:
  static const platform::Registered registration_;
};
const platform::Registered TuningDatabase::registration_ = platform::Reflect<TuningDatabase>("KeysTest.TuningDatabase")
                                                               .Base<BXDatabase>()
                                                               .Field("capacity", &TuningDatabase::capacity)
                                                               .Field("rate", &TuningDatabase::rate)
                                                               .Field("enabled", &TuningDatabase::enabled)
                                                               .Field("label", &TuningDatabase::label)
                                                               .Field("quality", &TuningDatabase::quality)
                                                               .Field("resource", &TuningDatabase::resource)
                                                               .Field("levels", &TuningDatabase::levels)
                                                               .Field("small", &TuningDatabase::small)
                                                               .Register();

class RemoteOverrideTest : public ::testing::Test {
 protected:
  RemoteOverrideTest()
      : handle_(platform::Log::AddListener([this](const platform::LogEntry& e) { errors.push_back(e.message); })) {
    platform::Log::SetEcho(false);
    BXDebug::SetDebug(true);
  }
  ~RemoteOverrideTest() override {
    // The listener captures this fixture, so it has to go before errors is destroyed; a later log
    // entry would otherwise write into a dead vector.
    platform::Log::RemoveListener(handle_);
    platform::Log::SetEcho(true);
  }

  TuningDatabase database;
  // Takes the message of whichever entry the listener receives, with no look at its level, so an
  // empty list means that nothing at all was logged.
  std::vector<std::string> errors;

 private:
  int handle_;
};

TEST_F(RemoteOverrideTest, AnEmptyObjectChangesNothing) {
  database.UpdateRemoteData("{}");
  EXPECT_EQ(database.capacity, 10);
  EXPECT_EQ(database.label, "authored");
  EXPECT_EQ(database.levels.size(), 2u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(RemoteOverrideTest, OnlyTheFieldsPresentAreAssigned) {
  // The numbers convert: 2 goes into a float and 1 into the enum as High. resource is merged into
  // the existing key, but levels is built anew, so its first element gets speed 0 and not the
  // authored 1.
  database.UpdateRemoteData(R"({"rate": 2, "label": "remote", "quality": 1, "unknown": [1, 2],
      "resource": {"id": "00000000-0000-0000-0000-000000000002"},
      "levels": [{"price": 5}, {"price": 6, "speed": 0.5}, {"speed": 3}]})");
  EXPECT_EQ(database.capacity, 10);
  EXPECT_FLOAT_EQ(database.rate, 2.0f);
  EXPECT_TRUE(database.enabled);
  EXPECT_EQ(database.label, "remote");
  EXPECT_EQ(database.quality, Quality::High);
  EXPECT_EQ(database.resource.Id(), "00000000-0000-0000-0000-000000000002");
  EXPECT_EQ(database.resource.Name(), "Resource/Wood") << "a nested record keeps the fields not named";
  ASSERT_EQ(database.levels.size(), 3u) << "arrays are replaced as a whole";
  EXPECT_EQ(database.levels[0].price, 5);
  EXPECT_FLOAT_EQ(database.levels[0].speed, 0.0f);
  EXPECT_FLOAT_EQ(database.levels[1].speed, 0.5f);
  EXPECT_EQ(database.levels[2].price, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(RemoteOverrideTest, InvalidJsonIsLoggedAndIgnored) {
  // The array and the number are valid JSON but no object, so they are refused too. An empty text
  // is an error here, while ApplyRemoteOverride skips it before getting this far.
  for (const char* text : {"{not json", "[1, 2]", "42", ""}) {
    errors.clear();
    database.UpdateRemoteData(text);
    EXPECT_EQ(database.capacity, 10) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0], "Remote data of database \"Tuning\" is not a JSON object; kept the authored values");
  }
}

TEST_F(RemoteOverrideTest, AFieldThatDoesNotFitIsLeftOutAndTheOthersGoIn) {
  database.UpdateRemoteData(
      R"({"capacity": "many", "small": 300, "levels": [{"price": 1}, {"price": "x"}], "enabled": false})");
  EXPECT_EQ(database.capacity, 10);
  EXPECT_EQ(database.small, 7);
  EXPECT_EQ(database.levels[1].price, 2) << "a bad element leaves the whole array as it was";
  EXPECT_FALSE(database.enabled);
  // The messages follow the order of the JSON text, capacity, small, levels, and not that of the
  // registration, where levels comes before small.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Remote data of database \"Tuning\" left out capacity: expected an integer",
                        "Remote data of database \"Tuning\" left out small: integer out of range",
                        "Remote data of database \"Tuning\" left out levels[1].price: expected an integer"}));
}

TEST_F(RemoteOverrideTest, TheRemoteStepReadsOnlyForADatabaseWithARemoteKey) {
  std::vector<std::pair<std::string, std::string>> reads;
  const BXDatabase::RemoteJsonReader reader = [&](const std::string& key, const std::string& fallback) {
    reads.emplace_back(key, fallback);
    return std::string(R"({"capacity": 99})");
  };
  database.ApplyRemoteOverride(reader);
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(database.capacity, 10);

  database.remoteKey = "tuning";
  database.ApplyRemoteOverride(reader);
  // The earlier call without a key read nothing, so this is the only read. The fallback is an
  // empty object, which would leave the authored values alone.
  EXPECT_EQ(reads, (std::vector<std::pair<std::string, std::string>>{{"tuning", "{}"}}));
  EXPECT_EQ(database.capacity, 99);

  database.ApplyRemoteOverride([](const std::string&, const std::string&) { return std::string(); });
  EXPECT_EQ(database.capacity, 99) << "an empty text is not applied";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace brevix
