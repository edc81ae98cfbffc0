/*
 * Checks the HasTag matching rules, the tags service with its lookups by name, id and group, the
 * generated name tables, and the text and JSON forms of a tag. Tags are compared by id, so the
 * shared constants include two with one id and different names. A database of groups reaches the
 * service through Init, called directly or by the container's Inject, and the lookups then read
 * the tables built there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/context/BXDebug.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/tags/BXTagConverter.h"
#include "framework/core/tags/BXTagsService.h"
#include "framework/core/tags/HasTag.h"
#include "framework/core/tags/TagRef.h"
#include "platform/core/Log.h"

namespace brevix {
namespace {

using BXExtensions::HasTag;

const BXTag kWood("aaaaaaaa-0000-0000-0000-000000000001", "Resource/Wood");
// Same id as kWood under another name. A match between the two proves that names play no part in
// the comparison.
const BXTag kWoodRenamed("aaaaaaaa-0000-0000-0000-000000000001", "Legacy/Timber");
const BXTag kRock("aaaaaaaa-0000-0000-0000-000000000002", "Resource/Rock");
const BXTag kAxe("bbbbbbbb-0000-0000-0000-000000000001", "CraftTool/Axe");

using Tags = std::vector<BXTag>;
// A typed null, so a call picks the pointer form of HasTag without a cast.
const BXTag* const kNull = nullptr;

// The call is stored and run later in the loop, so the lambdas may refer to the test's local lists
// only while that test is running.
struct HasTagCase {
  const char* name;
  std::function<bool()> call;
  bool expected;
};

// The requirement comes first and the tested tags second. A null or empty requirement is met by
// anything, even by null, while a real requirement fails against null or an empty list. Between
// lists one shared id is enough: {Axe, Rock} against {Rock, Wood} matches through Rock.
TEST(HasTagTest, TheFourFormsWithNullEmptyAndMatchingTags) {
  const Tags empty;
  const Tags rock{kRock};
  const Tags wood{kWood};
  const Tags rockAndWood{kRock, kWood};
  const Tags woodAndRock{kWood, kRock};
  const Tags axeAndRock{kAxe, kRock};
  const Tags axe{kAxe};
  const Tags rockAndRenamed{kRock, kWoodRenamed};
  const std::vector<HasTagCase> cases{
      {"(tag, tag) null requirement", [&] { return HasTag(kNull, &kWood); }, true},
      {"(tag, tag) both null", [&] { return HasTag(kNull, kNull); }, true},
      {"(tag, tag) null tested", [&] { return HasTag(&kWood, kNull); }, false},
      {"(tag, tag) other id", [&] { return HasTag(&kWood, &kRock); }, false},
      {"(tag, tag) same id, other name", [&] { return HasTag(&kWood, &kWoodRenamed); }, true},
      {"(tag, tag) None tags compare by id",
       [&] {
         const BXTag a, b("", "x");
         return HasTag(&a, &b);
       },
       true},
      {"(tag, list) null requirement, empty list", [&] { return HasTag(kNull, empty); }, true},
      {"(tag, list) null requirement", [&] { return HasTag(kNull, rock); }, true},
      {"(tag, list) empty tested", [&] { return HasTag(&kWood, empty); }, false},
      {"(tag, list) no match", [&] { return HasTag(&kWood, rock); }, false},
      {"(tag, list) match", [&] { return HasTag(&kWood, rockAndWood); }, true},
      {"(list, tag) empty requirement", [&] { return HasTag(empty, &kWood); }, true},
      {"(list, tag) empty requirement, null tested", [&] { return HasTag(empty, kNull); }, true},
      {"(list, tag) null tested", [&] { return HasTag(wood, kNull); }, false},
      {"(list, tag) no element has the id", [&] { return HasTag(axeAndRock, &kWood); }, false},
      {"(list, tag) same id, other name", [&] { return HasTag(rockAndRenamed, &kWood); }, true},
      {"(list, list) both empty", [&] { return HasTag(empty, empty); }, true},
      {"(list, list) empty requirement", [&] { return HasTag(empty, rock); }, true},
      {"(list, list) empty tested", [&] { return HasTag(wood, empty); }, false},
      {"(list, list) no pair", [&] { return HasTag(woodAndRock, axe); }, false},
      {"(list, list) some pair", [&] { return HasTag(axeAndRock, rockAndWood); }, true},
      {"(field, field) empty requirement", [&] { return HasTag(BXTag{}, kWood); }, true},
      {"(field, field) empty tested", [&] { return HasTag(kWood, BXTag{}); }, false},
      {"(field, field) both empty", [&] { return HasTag(BXTag{}, BXTag{}); }, true},
      {"(field, field) same id", [&] { return HasTag(kWood, kWoodRenamed); }, true},
      {"(field, field) other id", [&] { return HasTag(kWood, kRock); }, false},
  };
  // In the field form a default-constructed tag takes the role that null has in the pointer form:
  // as a requirement it accepts anything, as the tested tag it fails a real requirement.
  for (const HasTagCase& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;

  const TagRef tags{{kRock, kWood}};
  EXPECT_TRUE(HasTag(&kWood, tags.tags)) << "a component's tags are a list";
}

// ---- the tags service ----

class TagsServiceTest : public ::testing::Test {
 protected:
  // Three containers but two group ids: "Renamed" repeats "g-resource", so its single tag Money
  // takes the place of Wood and Rock. The tests below rely on that replacement.
  static std::shared_ptr<BXTagsDatabase> MakeDatabase() {
    return std::make_shared<BXTagsDatabase>(std::vector<BXTagsGroupContainer>{
        BXTagsGroupContainer("Resource", "g-resource",
                             {BXTagContainer("Wood", kWood.Id()), BXTagContainer("Rock", kRock.Id())}),
        BXTagsGroupContainer("CraftTool", "g-tool", {BXTagContainer("Axe", kAxe.Id())}),
        BXTagsGroupContainer("Renamed", "g-resource", {BXTagContainer("Money", "m")}),
    });
  }
};

TEST_F(TagsServiceTest, InitRunsFromTheContainerAndIndexesByGroup) {
  BXContainer container;
  container.Bind(MakeDatabase());
  auto service = std::make_shared<BXTagsService>();
  container.Bind<IBXTagsService>(service);
  // The test never calls Init itself. Inject does, so the database and the service both have to be
  // bound before this line.
  container.Inject();

  EXPECT_EQ(service->GetBXTagByName("CraftTool/Axe"), kAxe);
  EXPECT_EQ(service->GetBXTagByID(kAxe.Id())->Name(), "CraftTool/Axe");
  EXPECT_EQ(service->GetBXTagByName("Resource/Wood"), std::nullopt)
      << "the repeated group id replaced the first group's tags";
  // The tag's full name uses the later container's name, "Renamed", while the group found below is
  // still called "Resource".
  EXPECT_EQ(service->GetBXTagByName("Renamed/Money")->Id(), "m");
  EXPECT_EQ(service->GetBXTagByID("missing"), std::nullopt);

  // The group is found by the tag's id "m". The name "x" matches nothing in the database and does
  // not matter.
  const std::optional<BXTagsGroup> group = service->GetBXTagsGroup(BXTag("m", "x"));
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ(group->Id(), "g-resource");
  EXPECT_EQ(group->Name(), "Resource") << "the group keeps its first place and key";
  EXPECT_EQ(service->GetBXTagsGroup(kAxe)->Name(), "CraftTool");
  EXPECT_EQ(service->GetBXTagsGroup(kWood), std::nullopt);
}

// Both groups accept kAxe, and the one listed first is returned. This follows the HasTag rule that
// an empty requirement is always met, so a group without tags hides the groups after it.
TEST_F(TagsServiceTest, AGroupWithoutTagsMatchesEveryTag) {
  BXTagsDatabase database({BXTagsGroupContainer("Empty", "g-empty", {}),
                           BXTagsGroupContainer("CraftTool", "g-tool", {BXTagContainer("Axe", kAxe.Id())})});
  BXTagsService service;
  service.Init(&database);
  EXPECT_EQ(service.GetBXTagsGroup(kAxe)->Name(), "Empty");
}

TEST_F(TagsServiceTest, AMissingDatabaseIsLoggedAndLeavesTheTableEmpty) {
  BXDebug::SetDebug(true);
  std::vector<std::string> errors;
  // The listener writes to a local list, so it is removed by its handle before the test ends. Echo
  // is off only while Init runs.
  const int handle = platform::Log::AddListener([&](const platform::LogEntry& e) { errors.push_back(e.message); });
  platform::Log::SetEcho(false);
  BXTagsService service;
  EXPECT_NO_THROW(service.Init(nullptr));
  platform::Log::SetEcho(true);
  platform::Log::RemoveListener(handle);
  // Exactly one message is logged, and the lookups afterwards return no value instead of failing.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(service.GetBXTagByName("Resource/Wood"), std::nullopt);
  EXPECT_EQ(service.GetBXTagsGroup(kWood), std::nullopt);
}

// The id "t1" occurs twice. The later entry replaces the name but keeps the first position, so t1
// comes before t2 and reads "/Lost": group name, slash, tag name.
TEST(TagsDatabaseTest, GeneratesTheTagAndGroupTables) {
  const BXTagsDatabase database({
      BXTagsGroupContainer("Resource", "g1", {BXTagContainer("Wood", "t1"), BXTagContainer("Rock", "t2")}),
      BXTagsGroupContainer("", "g2", {BXTagContainer("Lost", "t1")}),
  });
  EXPECT_EQ(database.Title(), "Tags");
  const std::vector<BXGenerationData> records = database.Generate();
  // Stops the test here if the count is wrong, because the lines below index both records.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].FileName, "BXTags");
  EXPECT_EQ(records[0].BXType, platform::TypeOf<BXTag>());
  EXPECT_EQ(records[0].Usings, std::vector<std::string>{"using Brevix.Tags.Runtime;"});
  EXPECT_EQ(records[0].Properties,
            (std::vector<std::pair<std::string, std::string>>{{"t1", "/Lost"}, {"t2", "Resource/Rock"}}));
  EXPECT_EQ(records[1].FileName, "BXTagsGroups");
  EXPECT_EQ(records[1].BXType, platform::TypeOf<BXTagsGroup>());
  EXPECT_EQ(records[1].Properties, (std::vector<std::pair<std::string, std::string>>{{"g1", "Resource"}, {"g2", ""}}));
}

// ---- the converter ----

TEST(TagConverterTest, WritesIdUnderscoreNameAndReadsItBack) {
  const std::string text = BXTagConverter::Write(kWood);
  EXPECT_EQ(text, "aaaaaaaa-0000-0000-0000-000000000001_Resource/Wood");
  const BXTag read = BXTagConverter::Read(text);
  // Equality looks at the id alone, so the name needs its own check on the next line.
  EXPECT_EQ(read, kWood);
  EXPECT_EQ(read.Name(), "Resource/Wood");

  // Writes "id_Resource/Dark_Wood". Reading splits at the first underscore, so later ones stay in
  // the name. An id that held an underscore would be cut short.
  const BXTag underscored("id", "Resource/Dark_Wood");
  EXPECT_EQ(BXTagConverter::Read(BXTagConverter::Write(underscored)).Name(), "Resource/Dark_Wood")
      << "a name keeps its own underscores";

  nlohmann::ordered_json json;
  BXTagConverter::WriteJson(json, kRock);
  EXPECT_EQ(BXTagConverter::ReadJson(json), kRock);
}

// A text without the separator and a JSON value that is not a string give the same exception type.
// "id_" is accepted, because the separator is there and the name after it may be empty.
TEST(TagConverterTest, MalformedTextsAreClearErrors) {
  EXPECT_THROW((void)BXTagConverter::Read("no-separator"), std::invalid_argument);
  EXPECT_THROW((void)BXTagConverter::ReadJson(nlohmann::ordered_json(5)), std::invalid_argument);
  EXPECT_EQ(BXTagConverter::Read("id_").Name(), "");
}

}  // namespace
}  // namespace brevix
