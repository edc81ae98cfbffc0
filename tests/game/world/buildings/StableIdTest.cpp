/*
 * Checks that a placed object gets the same id each time from its scene name, object name and
 * position. The position is rounded to tenths, written into a text together with the names, and
 * the text is hashed as UTF-16 units. The plain tests take these steps one by one, and the fixture
 * tests run GenerateIDSystem over entities that ask for an id. Saved records are found by these
 * ids, so a change in rounding, format or hash would cut existing saves off from their objects.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/buildings/GenerateIDSystem.h"
#include "game/world/buildings/StableId.h"
#include "game/world/components/GenerateID.h"
#include "game/world/components/HasID.h"
#include "tests/support/LogCapture.h"

namespace game::world_test {
namespace {

struct RoundingCase {
  float value;
  float rounded;
};

TEST(StableIdTest, AxesRoundToATenthWithTiesToTheEvenTenth) {
  const std::vector<RoundingCase> cases = {
      {0.25f, 0.2f},  {0.75f, 0.8f}, {0.05f, 0.1f},     {12.34f, 12.3f},   {-4.5f, -4.5f},
      {-0.04f, 0.0f}, {0.0f, 0.0f},  {-0.0f, 0.0f},     {0.35f, 0.3f},     {-0.25f, -0.2f},
      {1e6f, 1e6f},   {2.96f, 3.0f}, {-12.25f, -12.2f}, {-12.35f, -12.4f},
  };
  for (const RoundingCase& test : cases) {
    SCOPED_TRACE(test.value);
    const float rounded = RoundToTenth(test.value);
    EXPECT_EQ(rounded, test.rounded);
    // Needed besides the comparison, because -0.0 equals 0.0. A kept sign would show up in the id
    // text and change the hash.
    EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0f) << "negative zero";
  }
}

// Rounding that followed the current mode would take 2.5 tenths up to 0.3 here.
TEST(StableIdTest, RoundingKeepsTiesToEvenUnderAnotherRoundingMode) {
  const int mode = std::fegetround();
  std::fesetround(FE_UPWARD);
  const float rounded = RoundToTenth(0.25f);
  const int after = std::fegetround();
  // Restored before the expectations, so the changed mode does not leak into other code.
  std::fesetround(mode);
  EXPECT_EQ(rounded, 0.2f);
  EXPECT_EQ(after, FE_UPWARD) << "the caller's mode is put back";
}

struct IdCase {
  std::string scene;
  std::string object;
  platform::Vec3 position;
  std::string text;
  std::int32_t id;
};

// The first two positions differ slightly but round to the same tenths, so they share text and id.
// The third takes its expected id from the text hash, which ties StableId to the text it is made
// of.
TEST(StableIdTest, TheIdTextAndItsHash) {
  const std::vector<IdCase> cases = {
      {"Level", "House", {12.34f, 0.02f, -4.5f}, "Level House (12.30, 0.00, -4.50)", 1834307217},
      {"Level", "House", {12.3f, -0.04f, -4.46f}, "Level House (12.30, 0.00, -4.50)", 1834307217},
      {"Level",
       "House",
       {12.36f, 0.02f, -4.5f},
       "Level House (12.40, 0.00, -4.50)",
       StableTextHash(u"Level House (12.40, 0.00, -4.50)")},
  };
  for (const IdCase& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(StableIdText(test.scene, test.object, test.position), test.text);
    EXPECT_EQ(StableId(test.scene, test.object, test.position), test.id);
  }
  EXPECT_NE(StableId("Level", "House", {12.36f, 0.0f, -4.5f}), 1834307217) << "another tenth, another id";
}

struct HashCase {
  std::u16string units;
  std::int32_t hash;
};

TEST(StableIdTest, TheTextCodeOfKnownTexts) {
  EXPECT_EQ(StableTextHash(u"abc"), 1099313834);
  // A unit of value 0 ends the text.
  EXPECT_EQ(StableTextHash(std::u16string(u"abc\0def", 7)), 1099313834);
  // With no units to mix in, what remains is the combination of the two start values. The unsigned
  // arithmetic wraps, and the result is then read as a signed number.
  EXPECT_EQ(StableTextHash(u""), static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
  EXPECT_NE(StableTextHash(u"ab"), StableTextHash(u"ba"));
}

struct Utf16Case {
  std::string utf8;
  std::u16string units;
};

// Bytes that do not form a valid character become one U+FFFD each, so a sequence cut short after
// two bytes gives two units. A bad name therefore still has a definite hash.
TEST(StableIdTest, NamesAreHashedAsUtf16Units) {
  const std::vector<Utf16Case> cases = {
      {"abc", u"abc"},
      {"Caf\xC3\xA9", u"Caf\u00E9"},
      {"\xE6\xB0\xB4", u"\u6C34"},
      {"\xF0\x9F\x8C\xB2", u"\U0001F332"},  // outside the basic plane: a surrogate pair
      {"a\xFF"
       "b",
       u"a\uFFFD"
       "b"},
      {"\xC0\x80", u"\uFFFD\uFFFD"},  // an overlong form is not a character
      {"\xE6\xB0", u"\uFFFD\uFFFD"},  // cut short
  };
  for (const Utf16Case& test : cases) {
    SCOPED_TRACE(test.utf8);
    EXPECT_EQ(ToUtf16Units(test.utf8), test.units);
  }
}

class GenerateIDSystemTest : public WorldFixture {
 protected:
  // The id text uses "Level", the scene's file name without folder and extension.
  GenerateIDSystemTest() : scene_(engine.CreateScene("Levels/Level.json")) {
    AddList<GenerateIDSystem>(ListStage::Frame);
  }

  // Name, position and the asking behaviour are all in place before the entity is made, since the
  // id depends on the first two.
  platform::ecs::Entity MakeSaved(const std::string& name, platform::Vec3 position) {
    platform::GameObject& object = engine.CreateGameObject(name, &scene_);
    object.AddBehaviour<brevix::BXEntity>();
    object.GetTransform().SetPosition(position);
    object.AddBehaviour<GenerateIDWrapper>();
    return MakeEntity(object);
  }

  platform::Scene& scene_;
};

// The asking component is removed once the id is set, so an entity is handled once.
TEST_F(GenerateIDSystemTest, EachAskingEntityGetsItsStableIdInTheFirstFrame) {
  const platform::ecs::Entity house = MakeSaved("House", {12.34f, 0.02f, -4.5f});
  const platform::ecs::Entity hut = MakeSaved("Hut", {1.0f, 0.0f, 1.0f});
  Frames(1);
  EXPECT_EQ(World().GetPool<HasID>().Get(house).id, 1834307217);
  EXPECT_EQ(World().GetPool<HasID>().Get(hut).id, StableId("Level", "Hut", {1.0f, 0.0f, 1.0f}));
  EXPECT_FALSE(World().GetPool<::game::GenerateID>().Has(house));
  EXPECT_FALSE(World().GetPool<::game::GenerateID>().Has(hut));
}

// 1.02 and 0.98 both round to 1.0, so two objects of the same name get the same text and id. They
// would overwrite each other's saved state, hence the report.
TEST_F(GenerateIDSystemTest, TwoLiveObjectsWithOneIdAreReported) {
  MakeSaved("House", {1.0f, 0.0f, 1.0f});
  MakeSaved("House", {1.02f, 0.0f, 0.98f});
  platform::testing::LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Mentions("share one saved record"));
}

}  // namespace
}  // namespace game::world_test
