/*
 * Writes reflected records as JSON text and reads them back, checking the exact output, partial
 * overwrites and the handling of bad input. The records are registered during static
 * initialisation through kRegistrations, and the tests depend on it for field names, base classes
 * and the GUID codec. Reading always starts from an existing record: FromJsonText returns a result
 * built on the one it is given, while OverwriteFromJsonText changes its argument. Bad data is
 * listed in a JsonReadReport and logged as warnings, whereas a type without a JSON form throws.
 * OneBuilding and kOneBuildingText are the same data in both forms.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/storage/JsonCodecs.h"
#include "platform/storage/JsonRecord.h"

namespace platform {
namespace {

using testing::LogCapture;

// Records of the shape the save store keeps: a key base class with its
// tag, counts inside buildings inside a list, and a record of switches.
struct RecordKey {
  std::string name;
  std::string id;
};
// Adds no fields of its own. The inherited ones are written straight into its object, not nested
// under a base entry.
struct RecordTag : RecordKey {};
struct RecordCount {
  RecordTag resourceTagName;
  int count = 0;
};
struct RecordBuilding {
  int id = 0;
  int currentLevel = 0;
  std::vector<RecordCount> currentResourcesCounts;
};
struct RecordBuildings {
  std::vector<RecordBuilding> containers;
  bool isLoaded = false;
};
// All default to true, so a false after a read can only come from the text or from the test
// itself.
struct RecordSwitches {
  bool IsVibrations = true;
  bool IsMusic = true;
  bool IsSFX = true;
};

// Written as its number, so Sell becomes 2, and a name such as "Sell" is refused when read.
enum class RecordKind { None = 0, Collect = 1, Sell = 2 };

// A leaf type of a higher layer, written by its own codec as a bare text.
struct RecordGuid {
  std::string text;
  bool operator==(const RecordGuid&) const = default;
};

// Derives from Object so that it can be written and read through an Object reference by its
// runtime class.
struct RecordAsset : Object {
  int price = 0;
  std::string title;
};
struct RecordPriced : RecordAsset {
  float hitPower = 0.0f;
};

// Every leaf the serialiser knows, plus fields that have no JSON form.
struct RecordMixed {
  int level = 0;
  unsigned count = 0;
  std::int64_t big = 0;
  std::uint8_t small = 0;
  float power = 0.0f;
  double ratio = 0.0;
  bool on = false;
  std::string text;
  RecordKind kind = RecordKind::None;
  std::vector<int> levels;
  std::vector<std::string> names;
  std::vector<std::vector<int>> grid;
  RecordGuid guid;
  // Registered as a field, yet the written text has no entry for it.
  ObjRef<RecordAsset> asset;
  // Registered with Inject and not Field, and also absent from the text.
  RecordAsset* injected = nullptr;
  int notAuthored = 0;
};

// Neither registered nor given a codec, so it has no JSON form.
struct RecordUnknown {
  int x = 0;
};
// Registered itself, so the failure has to be found one level down, in the type of its field.
struct RecordWithUnknown {
  RecordUnknown inner;
};

// The names given here are the JSON keys, and the order of the Field calls is the order in which
// fields are written, with those of a base first. Reordering or renaming them breaks the exact
// texts expected below.
[[maybe_unused]] const Registered kRegistrations[] = {
    Reflect<RecordKey>("JsonTest.RecordKey").Field("name", &RecordKey::name).Field("id", &RecordKey::id).Register(),
    Reflect<RecordTag>("JsonTest.RecordTag").Base<RecordKey>().Register(),
    Reflect<RecordCount>("JsonTest.RecordCount")
        .Field("resourceTagName", &RecordCount::resourceTagName)
        .Field("count", &RecordCount::count)
        .Register(),
    Reflect<RecordBuilding>("JsonTest.RecordBuilding")
        .Field("id", &RecordBuilding::id)
        .Field("currentLevel", &RecordBuilding::currentLevel)
        .Field("currentResourcesCounts", &RecordBuilding::currentResourcesCounts)
        .Register(),
    Reflect<RecordBuildings>("JsonTest.RecordBuildings")
        .Field("containers", &RecordBuildings::containers)
        .Field("isLoaded", &RecordBuildings::isLoaded)
        .Register(),
    Reflect<RecordSwitches>("JsonTest.RecordSwitches")
        .Field("IsVibrations", &RecordSwitches::IsVibrations)
        .Field("IsMusic", &RecordSwitches::IsMusic)
        .Field("IsSFX", &RecordSwitches::IsSFX)
        .Register(),
    Reflect<RecordAsset>("JsonTest.RecordAsset")
        .Field("price", &RecordAsset::price)
        .Field("title", &RecordAsset::title)
        .Register(),
    Reflect<RecordPriced>("JsonTest.RecordPriced")
        .Base<RecordAsset>()
        .Field("hitPower", &RecordPriced::hitPower)
        .Register(),
    Reflect<RecordMixed>("JsonTest.RecordMixed")
        .Field("level", &RecordMixed::level)
        .Field("count", &RecordMixed::count)
        .Field("big", &RecordMixed::big)
        .Field("small", &RecordMixed::small)
        .Field("power", &RecordMixed::power)
        .Field("ratio", &RecordMixed::ratio)
        .Field("on", &RecordMixed::on)
        .Field("text", &RecordMixed::text)
        .Field("kind", &RecordMixed::kind)
        .Field("levels", &RecordMixed::levels)
        .Field("names", &RecordMixed::names)
        .Field("grid", &RecordMixed::grid)
        .Field("guid", &RecordMixed::guid)
        .Field("asset", &RecordMixed::asset)
        .Inject("injected", &RecordMixed::injected)
        .Register(),
    Reflect<RecordWithUnknown>("JsonTest.RecordWithUnknown").Field("inner", &RecordWithUnknown::inner).Register(),
    JsonCodecs::Instance().Add<RecordGuid>(
        "a GUID text", [](const RecordGuid& guid) { return Json(guid.text); },
        [](const Json& json, RecordGuid& guid) {
          // A text of 36 characters is 32 digits and 4 hyphens; only the length is checked, not
          // the characters. Returning false before the assignment leaves the old value in place
          // and makes the reader report that it expected "a GUID text".
          if (!json.is_string() || json.get<std::string>().size() != 36) return false;
          guid.text = json.get<std::string>();
          return true;
        }),
};

RecordTag Tag(std::string name, std::string id) {
  RecordTag tag;
  tag.name = std::move(name);
  tag.id = std::move(id);
  return tag;
}

RecordBuildings OneBuilding() {
  RecordBuildings list;
  list.isLoaded = true;
  // One building with id 17 at level 2, holding a single count of 15 wood.
  list.containers.push_back({17, 2, {{Tag("Resource/Wood", "828d4258-af7b-4820-adbe-62999a1b28d2"), 15}}});
  return list;
}

// Must be kept in step with OneBuilding and the registrations: no spaces, keys in registered
// order, and the tag's inherited fields inside its own object.
constexpr const char* kOneBuildingText =
    R"({"containers":[{"id":17,"currentLevel":2,"currentResourcesCounts":[{"resourceTagName":{"name":"Resource/Wood","id":"828d4258-af7b-4820-adbe-62999a1b28d2"},"count":15}]}],"isLoaded":true})";

TEST(JsonRecordTest, WritesTheSavedTextsByteForByte) {
  EXPECT_EQ(ToJsonText(OneBuilding()), kOneBuildingText);
  // Fields that hold their defaults are written too, and an empty list becomes [] and is not left
  // out.
  EXPECT_EQ(ToJsonText(RecordSwitches{}), R"({"IsVibrations":true,"IsMusic":true,"IsSFX":true})");
  EXPECT_EQ(ToJsonText(RecordBuildings{}), R"({"containers":[],"isLoaded":false})");
  EXPECT_EQ(ToJsonText(RecordBuilding{}), R"({"id":0,"currentLevel":0,"currentResourcesCounts":[]})");
}

TEST(JsonRecordTest, ReadsTheSavedTextBackIntoEqualRecords) {
  LogCapture log;
  JsonReadReport report;
  // Starts from an empty record, so each value checked below must have come from the text.
  const RecordBuildings read = FromJsonText(kOneBuildingText, RecordBuildings{}, "test", &report);
  EXPECT_TRUE(report.Clean());
  ASSERT_EQ(read.containers.size(), 1u);
  EXPECT_EQ(read.containers[0].id, 17);
  EXPECT_EQ(read.containers[0].currentLevel, 2);
  ASSERT_EQ(read.containers[0].currentResourcesCounts.size(), 1u);
  EXPECT_EQ(read.containers[0].currentResourcesCounts[0].resourceTagName.name, "Resource/Wood");
  EXPECT_EQ(read.containers[0].currentResourcesCounts[0].resourceTagName.id, "828d4258-af7b-4820-adbe-62999a1b28d2");
  EXPECT_EQ(read.containers[0].currentResourcesCounts[0].count, 15);
  EXPECT_TRUE(read.isLoaded);
  EXPECT_EQ(ToJsonText(read), kOneBuildingText);
  EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonRecordTest, OverwriteAssignsOnlyTheFieldsPresent) {
  RecordSwitches switches;
  // Differs from the default of true, so a reader that reset absent fields would be caught.
  switches.IsMusic = false;
  const JsonReadReport report = OverwriteFromJsonText(R"({"IsSFX":false,"Unknown":3})", switches, "test");
  EXPECT_TRUE(report.Clean()) << "fields the record does not have are ignored";
  EXPECT_TRUE(switches.IsVibrations);
  EXPECT_FALSE(switches.IsMusic) << "absent from the text, so kept";
  EXPECT_FALSE(switches.IsSFX);
}

TEST(JsonRecordTest, AnArrayReplacesTheWholeListWithFreshElements) {
  RecordBuildings list = OneBuilding();
  // The list now has two elements, the first at level 2. Reading one element must shrink the list
  // to one and give level 0, which shows that old elements are not reused.
  list.containers.push_back({18, 4, {}});
  ASSERT_TRUE(OverwriteFromJsonText(R"({"containers":[{"id":5}]})", list, "test").Clean());
  ASSERT_EQ(list.containers.size(), 1u);
  EXPECT_EQ(list.containers[0].id, 5);
  EXPECT_EQ(list.containers[0].currentLevel, 0) << "not the old first element's level";
  EXPECT_TRUE(list.containers[0].currentResourcesCounts.empty());
  EXPECT_TRUE(list.isLoaded);
}

TEST(JsonRecordTest, EveryLeafKindRoundTrips) {
  RecordMixed mixed;
  mixed.level = -12;
  // Above 2147483647, so it would come out negative if it passed through a signed 32-bit int.
  mixed.count = 4000000000u;
  mixed.big = -(1LL << 60);
  // The largest value of the type, which must be written as the number 255 and not as a character.
  mixed.small = 255;
  // Widened to a double this would print as 0.10000000149011612; the expected 0.1 shows that
  // floats are written at their own precision.
  mixed.power = 0.1f;
  mixed.ratio = 0.1;
  mixed.on = true;
  mixed.text = "Wood \"oak\" \xc3\xa9";
  mixed.kind = RecordKind::Sell;
  mixed.levels = {1, 2, 3};
  mixed.names = {"a", ""};
  mixed.grid = {{1}, {}, {2, 3}};
  mixed.guid = {"828d4258-af7b-4820-adbe-62999a1b28d2"};
  // Set to something other than 0 so that the last check can show it was not carried over.
  mixed.notAuthored = 9;

  const std::string text = ToJsonText(mixed);
  // The two accented bytes stand in an ordinary literal because raw strings do not interpret \x
  // escapes. They are written as they are, while the quotes in the text are escaped.
  EXPECT_EQ(text, R"({"level":-12,"count":4000000000,"big":-1152921504606846976,"small":255,"power":0.1,"ratio":0.1,)"
                  R"("on":true,"text":"Wood \"oak\" )"
                  "\xc3\xa9"
                  R"(","kind":2,"levels":[1,2,3],"names":["a",""],"grid":[[1],[],[2,3]],)"
                  R"("guid":"828d4258-af7b-4820-adbe-62999a1b28d2"})");

  const RecordMixed read = FromJsonText(text, RecordMixed{}, "test");
  EXPECT_EQ(read.level, mixed.level);
  EXPECT_EQ(read.count, mixed.count);
  EXPECT_EQ(read.big, mixed.big);
  EXPECT_EQ(read.small, mixed.small);
  // Exact comparison is right here, since the shortest decimal of a float reads back as the same
  // float.
  EXPECT_EQ(read.power, mixed.power);
  EXPECT_EQ(read.ratio, mixed.ratio);
  EXPECT_EQ(read.on, mixed.on);
  EXPECT_EQ(read.text, mixed.text);
  EXPECT_EQ(read.kind, mixed.kind);
  EXPECT_EQ(read.levels, mixed.levels);
  EXPECT_EQ(read.names, mixed.names);
  EXPECT_EQ(read.grid, mixed.grid);
  EXPECT_EQ(read.guid, mixed.guid);
  EXPECT_EQ(read.notAuthored, 0) << "a field not registered is not part of the JSON form";
}

TEST(JsonRecordTest, FloatsAreWrittenAsTheirShortestDecimalAndKeepAFraction) {
  // Whole values keep ".0" so that they still read as floating-point numbers, and negative zero
  // keeps its sign. JSON has no way to write infinity or NaN, so both become null.
  const std::pair<float, const char*> cases[] = {
      {1.0f, "1.0"},
      {2.5f, "2.5"},
      {0.1f, "0.1"},
      {-0.0f, "-0.0"},
      {1e-7f, "1e-07"},
      {16777216.0f, "16777216.0"},
      {std::numeric_limits<float>::infinity(), "null"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(DumpCompact(FloatToJson(value)), text) << value;
  }
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  // The byte 0xff never occurs in valid UTF-8. It is replaced by U+FFFD, whose three bytes are ef
  // bf bd.
  RecordKey key{"Wood\xff", "id"};
  EXPECT_EQ(ToJsonText(key), "{\"name\":\"Wood\xef\xbf\xbd\",\"id\":\"id\"}");
}

TEST(JsonRecordTest, AnObjectIsWrittenAndReadByItsRuntimeClass) {
  RecordPriced priced;
  priced.price = 30;
  priced.title = "Axe";
  priced.hitPower = 1.5f;
  // The static type is only Object, so the writer must find RecordPriced at run time to reach
  // these fields.
  const Object& asObject = priced;
  EXPECT_EQ(DumpCompact(WriteObjectJson(asObject)), R"({"price":30,"title":"Axe","hitPower":1.5})");

  Object& target = priced;
  // An integer is accepted for a float field, so 2 becomes 2.0. The price is absent from the text
  // and stays 30.
  const JsonReadReport report = ReadObjectJsonText(target, R"({"hitPower":2,"title":"Pickaxe"})", "test");
  EXPECT_TRUE(report.Clean());
  EXPECT_EQ(priced.price, 30);
  EXPECT_EQ(priced.title, "Pickaxe");
  EXPECT_EQ(priced.hitPower, 2.0f);
  EXPECT_TRUE(ReadObjectJsonText(target, "{}", "test").Clean()) << "an empty object changes nothing";
  EXPECT_EQ(priced.title, "Pickaxe");
}

TEST(JsonRecordTest, ATypeWithoutAJsonFormIsAProgrammingError) {
  EXPECT_THROW((void)ToJson(RecordWithUnknown{}), std::logic_error);
  RecordWithUnknown value;
  // The text is well formed and has the right shape; the read fails because of the type alone.
  EXPECT_THROW((void)OverwriteFromJsonText(R"({"inner":{"x":1}})", value, "test"), std::logic_error);
  EXPECT_THROW(JsonCodecs::Instance().Add(TypeOf<int>(), JsonCodec{}), std::logic_error);
}

// Bad record texts, read over a record that already holds values: which
// values change, which are reported, and whether the text was read at all.
struct BadRecord {
  std::string name;
  std::string text;
  // False only when the text as a whole is refused. It stays true when single values are wrong and
  // the rest is read.
  bool read;
  std::vector<std::string> problemsAt;  // the start of each problem line, in order
  std::function<void(const RecordBuildings&)> expect;
};

// Comparing the written text covers every registered field at once.
void ExpectUntouched(const RecordBuildings& list) { EXPECT_EQ(ToJsonText(list), kOneBuildingText); }

// Rows with read false must leave the record as it was; in the others a wrong value costs only
// itself. 1e309 is past the largest double, about 1.8e308. 4294967296 is 2 to the power 32, which
// would turn into 0 if cut down to 32 bits. A row with nullptr checks only the report.
std::vector<BadRecord> BadRecords() {
  return {
      {"empty text", "", false, {"not JSON"}, ExpectUntouched},
      {"cut off", R"({"containers":[{"id":1)", false, {"not JSON"}, ExpectUntouched},
      {"trailing garbage", R"({"isLoaded":false} x)", false, {"not JSON"}, ExpectUntouched},
      {"single quotes", R"({'isLoaded':false})", false, {"not JSON"}, ExpectUntouched},
      {"a number past the range of a double", R"({"containers":[{"id":1e309}]})", false, {"not JSON"}, ExpectUntouched},
      {"nested 70000 levels deep",
       R"({"containers":)" + std::string(70000, '[') + std::string(70000, ']') + "}",
       false,
       {"nested deeper than 256 levels"},
       ExpectUntouched},
      {"an array at the top", R"([1,2])", false, {"the text: expected an object, found array"}, ExpectUntouched},
      {"a number at the top", "17", false, {"the text: expected an object, found number"}, ExpectUntouched},
      {"null at the top", "null", false, {"the text: expected an object, found null"}, ExpectUntouched},
      {"the list is an object",
       R"({"containers":{"id":1},"isLoaded":false})",
       true,
       {"containers: expected an array, found object"},
       [](const RecordBuildings& list) {
         // A value of the wrong kind does not empty the list; the old building stays.
         EXPECT_EQ(list.containers.size(), 1u) << "kept";
         EXPECT_FALSE(list.isLoaded) << "the other field is still read";
       }},
      {"a bool given as a number",
       R"({"isLoaded":1})",
       true,
       {"isLoaded: expected true or false, found number"},
       ExpectUntouched},
      {"an int given as a text",
       R"({"containers":[{"id":"17","currentLevel":3}]})",
       true,
       {"containers[0].id: expected an integer, found string"},
       [](const RecordBuildings& list) {
         ASSERT_EQ(list.containers.size(), 1u);
         // The text "17" is not converted, and the 0 shows that the element did not start from the
         // old building, whose id was also 17.
         EXPECT_EQ(list.containers[0].id, 0) << "the fresh element's default";
         EXPECT_EQ(list.containers[0].currentLevel, 3);
       }},
      {"an int with a fraction",
       R"({"containers":[{"id":1.5}]})",
       true,
       {"containers[0].id: expected an integer, found number"},
       nullptr},
      {"an int beyond the range of an int",
       R"({"containers":[{"id":4294967296}]})",
       true,
       {"containers[0].id: expected an integer, found number"},
       nullptr},
      {"a null element and a null tag",
       R"({"containers":[null,{"id":2,"currentResourcesCounts":[{"resourceTagName":null,"count":4}]}]})",
       true,
       {"containers[0]: expected an object, found null",
        "containers[1].currentResourcesCounts[0].resourceTagName: expected an object, found null"},
       [](const RecordBuildings& list) {
         // The null still takes up a place in the list, so the indexes in the problem lines match
         // those of the elements.
         ASSERT_EQ(list.containers.size(), 2u);
         EXPECT_EQ(list.containers[1].id, 2);
         EXPECT_EQ(list.containers[1].currentResourcesCounts[0].count, 4);
         // The null tag keeps its defaults, while the count beside it is read.
         EXPECT_EQ(list.containers[1].currentResourcesCounts[0].resourceTagName.id, "");
       }},
      {"a tag id given as a number",
       R"({"containers":[{"id":3,"currentResourcesCounts":[{"resourceTagName":{"name":"Resource/Rock","id":7}}]}]})",
       true,
       {"containers[0].currentResourcesCounts[0].resourceTagName.id: expected a text, found number"},
       [](const RecordBuildings& list) {
         // The bad id does not stop the name in the same tag from being read.
         EXPECT_EQ(list.containers[0].currentResourcesCounts[0].resourceTagName.name, "Resource/Rock");
       }},
  };
}

TEST(JsonRecordTest, EachBadRecordTextHasItsOutcome) {
  for (const BadRecord& bad : BadRecords()) {
    SCOPED_TRACE(bad.name);
    LogCapture log;
    // Built anew for each case, since a partly read text changes the record.
    RecordBuildings list = OneBuilding();
    const JsonReadReport report = OverwriteFromJsonText(bad.text, list, "preference \"UpgradableBuildings\"");
    EXPECT_EQ(report.read, bad.read);
    // An ASSERT, because the loop below indexes both lists by the same position.
    ASSERT_EQ(report.problems.size(), bad.problemsAt.size());
    for (std::size_t i = 0; i < bad.problemsAt.size(); ++i) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the problem begins with the expected words.
      EXPECT_EQ(report.problems[i].rfind(bad.problemsAt[i], 0), 0u) << report.problems[i];
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(bad.problemsAt.size()));
    EXPECT_TRUE(log.Mentions("preference \"UpgradableBuildings\""));
    // Calling an empty std::function would throw, so rows without a check are skipped.
    if (bad.expect) bad.expect(list);
  }
}

TEST(JsonRecordTest, TextThatCannotBeReadGivesTheBaseRecord) {
  LogCapture log;
  RecordSwitches base;
  // Set apart from the default, so the result shows whether it came from the base or from a new
  // record.
  base.IsMusic = false;
  JsonReadReport report;
  // The text stops after the colon, so no field is assigned and the base comes back whole.
  const RecordSwitches read = FromJsonText("{\"IsVibrations\":", base, "test", &report);
  EXPECT_FALSE(report.read);
  EXPECT_TRUE(read.IsVibrations);
  EXPECT_FALSE(read.IsMusic);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  // The same report is passed again, and its read flag goes from false to true.
  const RecordSwitches partly = FromJsonText(R"({"IsVibrations":false,"IsMusic":"yes"})", base, "test", &report);
  EXPECT_TRUE(report.read);
  EXPECT_FALSE(partly.IsVibrations);
  EXPECT_FALSE(partly.IsMusic) << "the wrong-typed field keeps the base's value";
}

TEST(JsonRecordTest, ACodecOfAHigherLayerReportsWhatItExpects) {
  LogCapture log;
  RecordMixed mixed;
  mixed.guid = {"828d4258-af7b-4820-adbe-62999a1b28d2"};
  // The problems come in the order the fields are registered, kind before guid, although the text
  // has them the other way round. "short" is a string but not 36 characters long, so the codec
  // refuses it and the old GUID stays, while level is still read.
  const JsonReadReport report = OverwriteFromJsonText(R"({"guid":"short","kind":"Sell","level":3})", mixed, "test");
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_EQ(report.problems[0], "kind: expected an integer, found string");
  EXPECT_EQ(report.problems[1], "guid: expected a GUID text, found string");
  EXPECT_EQ(mixed.guid.text, "828d4258-af7b-4820-adbe-62999a1b28d2");
  EXPECT_EQ(mixed.level, 3);
}

}  // namespace
}  // namespace platform
