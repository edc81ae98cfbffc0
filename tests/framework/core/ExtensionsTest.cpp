/*
 * Checks helper functions for display text, random draws, geometry, URL escaping and instantiation
 * with injection. Most groups call a function and compare its result with a worked value; the
 * random ones use fixed seeds, so a run can be repeated. The last group needs an engine and a
 * container: its fixture creates a root and a template view, steps past their start and clears the
 * journal, so that the entries read later come from objects made in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/context/BXView.h"
#include "framework/core/extensions/DisplayFormatting.h"
#include "framework/core/extensions/Geometry.h"
#include "framework/core/extensions/Instantiation.h"
#include "framework/core/extensions/RandomExtensions.h"
#include "framework/core/extensions/UrlEscaping.h"
#include "platform/core/Engine.h"

namespace brevix {
namespace {

using namespace BXExtensions;  // NOLINT(google-build-using-namespace): the functions under test

// ---- formatting ----

struct NumberCase {
  int value;
  const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, WritesTheDisplayForm) { EXPECT_EQ(FormatNumber(GetParam().value), GetParam().expected); }

// Below 10000, and for negatives, the digits are written in full. From there the value is divided
// and rounded to two decimals, or to one from 100000 and from 100000000, with trailing zeros
// dropped: 12345 gives 12.35k and 100450 gives 100.5k. The unit is chosen before rounding, so
// 999999 becomes 1000k and not 1M.
INSTANTIATE_TEST_SUITE_P(Thresholds, FormatNumberTest,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{999, "999"}, NumberCase{9999, "9,999"},
                                           NumberCase{-12345, "-12,345"}, NumberCase{10000, "10k"},
                                           NumberCase{12345, "12.35k"}, NumberCase{10050, "10.05k"},
                                           NumberCase{99999, "100k"}, NumberCase{100000, "100k"},
                                           NumberCase{100450, "100.5k"}, NumberCase{999999, "1000k"},
                                           NumberCase{1000000, "1M"}, NumberCase{1234567, "1.23M"},
                                           NumberCase{99999999, "100M"}, NumberCase{100000000, "100M"},
                                           NumberCase{123456789, "123.5M"}, NumberCase{INT_MAX, "2147.5M"}));

// hourInclude selects the form with hours, which also writes parts that are zero.
struct TimeCase {
  float time;
  bool hourInclude;
  const char* expected;
};

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, WritesTheDisplayForm) {
  EXPECT_EQ(FormatTime(GetParam().time, GetParam().hourInclude), GetParam().expected) << GetParam().time;
}

// Fractions are cut off, so 59.5 gives 59s. Without hours the minutes run on: 7200 / 60 gives
// 120m. With them, 3725 = 3600 + 2 x 60 + 5 gives 01h 02m 05s. The smallest int, -2147483648,
// splits into -596523 hours, -14 minutes and -8 seconds; without hours its negative minutes are
// left out and -8s remains.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatTimeTest,
    ::testing::Values(TimeCase{7.0f, false, "7s"}, TimeCase{7.9f, false, "7s"}, TimeCase{10.0f, false, "10s"},
                      TimeCase{11.0f, false, "11s"}, TimeCase{59.5f, false, "59s"}, TimeCase{65.0f, false, "01m 05s"},
                      TimeCase{7200.0f, false, "120m 00s"}, TimeCase{3725.0f, true, "01h 02m 05s"},
                      TimeCase{0.0f, true, "00h 00m 00s"}, TimeCase{-5.0f, false, "-5s"},
                      // Values an int cannot hold count as the smallest int, which the rules turn into these.
                      TimeCase{std::numeric_limits<float>::infinity(), false, "-8s"},
                      TimeCase{std::numeric_limits<float>::quiet_NaN(), false, "-8s"},
                      TimeCase{1e20f, true, "-596523h -14m -08s"}));

// ---- random ----

TEST(RandomExtensionsTest, ShuffleMakesACyclicPermutation) {
  platform::Random random(42);
  std::vector<std::string> pair{"a", "b"};
  for (int i = 0; i < 5; ++i) {
    std::vector<std::string> copy = pair;
    // With two elements the only order that moves both is the swapped one, so every round must
    // give it. An ordinary shuffle would leave the pair alone about half the time.
    EXPECT_EQ(Shuffle(random, copy), (std::vector<std::string>{"b", "a"}));
  }
  for (int round = 0; round < 50; ++round) {
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    Shuffle(random, list);
    // Each value equals its starting index, so finding i at position i would mean an element
    // stayed put.
    for (int i = 0; i < 6; ++i) EXPECT_NE(list[static_cast<std::size_t>(i)], i) << "every element leaves its place";
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{0, 1, 2, 3, 4, 5}.begin()));
  }
  // Lists with nothing to exchange come back unchanged, although the one element then keeps its
  // place.
  std::vector<int> single{9};
  std::vector<int> none;
  EXPECT_EQ(Shuffle(random, single), std::vector<int>{9});
  EXPECT_TRUE(Shuffle(random, none).empty());
}

TEST(RandomExtensionsTest, RandomWithStepDrawsMultiplesOfTheStepBelowTheUpperBound) {
  platform::Random random(7);
  std::set<float> seen;
  // The set gathers the distinct results. Multiples of 0.5 are exact in binary, so the floats can
  // be compared exactly; 2.0 must be missing because the upper bound is excluded.
  for (int i = 0; i < 400; ++i) seen.insert(GetRandomFloatWithStep(random, 0, 2, 0.5f));
  EXPECT_EQ(seen, (std::set<float>{0.0f, 0.5f, 1.0f, 1.5f}));
  EXPECT_FLOAT_EQ(GetRandomFloatWithStep(random, 3, 3, 1.5f), 3.0f)
      << "equal bounds give the lower one: trunc(3 / 1.5) x 1.5";
  // A zero step would mean dividing by zero. In the next call the range holds about 2.1e18 steps,
  // far more than an int can count.
  EXPECT_THROW((void)GetRandomFloatWithStep(random, 0, 2, 0.0f), std::invalid_argument);
  EXPECT_THROW((void)GetRandomFloatWithStep(random, 0, INT_MAX, 1e-9f), std::invalid_argument);
}

// The helpers draw from the source they are handed: an engine made later
// (the one that lives now) neither feeds them nor moves.
TEST(RandomExtensionsTest, DrawsFromTheRandomSourceItIsHandedNotTheEngineThatLivesNow) {
  // Uses both helpers in one sequence, so a wrong source in either of them would change the list.
  auto draw = [](platform::Random& random) {
    std::vector<int> list{1, 2, 3, 4};
    Shuffle(random, list);
    list.push_back(static_cast<int>(GetRandomFloatWithStep(random, 0, 100, 1.0f)));
    return list;
  };
  platform::Engine handed(platform::EngineSettings{1.0 / 64.0, 99});
  platform::Engine current(platform::EngineSettings{1.0 / 64.0, 99});
  // If the helpers drew from the newer engine, this call would use up its first draws and the next
  // one would continue from there, so the two lists would come from different parts of the
  // sequence.
  const std::vector<int> fromHanded = draw(handed.GetRandom());
  const std::vector<int> fromCurrent = draw(current.GetRandom());
  EXPECT_EQ(fromHanded, fromCurrent) << "the same seed gives the same draws, so the current one did not move";
}

// ---- geometry ----

TEST(GeometryTest, DistanceAndCentre) {
  // Only x and z count: the differences 3 and 4 give 5, and the height difference of 53 plays no
  // part.
  EXPECT_FLOAT_EQ(DistanceXZ({1.0f, 50.0f, 1.0f}, {4.0f, -3.0f, 5.0f}), 5.0f);
  const std::vector<platform::Vec3> points{{0, 0, 0}, {2, 4, 6}, {4, 2, 0}};
  // The centre is the average of the points, not the middle of their bounds: z gives (0 + 6 + 0) /
  // 3 = 2, where the bounds would give 3.
  EXPECT_EQ(GetCenterPoint(points), platform::Vec3(2, 2, 2));
  // Averaging no points gives NaN in each component, so a caller must check for an empty list
  // itself.
  const platform::Vec3 empty = GetCenterPoint(std::span<const platform::Vec3>{});
  EXPECT_TRUE(std::isnan(empty.x) && std::isnan(empty.y) && std::isnan(empty.z));

  platform::Engine engine;
  platform::GameObject& a = engine.CreateGameObject("a");
  platform::GameObject& b = engine.CreateGameObject("b", a);
  a.GetTransform().SetPosition({2, 0, 0});
  // As a child of a, b lies at (2, 0, 4) in the world, and the average with (2, 0, 0) is (2, 0,
  // 2). Using local positions would give x = 1.
  b.GetTransform().SetLocalPosition({0, 0, 4});
  const std::vector<const platform::Transform*> transforms{&a.GetTransform(), &b.GetTransform()};
  EXPECT_EQ(GetCenterPoint(transforms), platform::Vec3(2, 0, 2));
}

TEST(GeometryTest, LookAtYTurnsAboutTheVerticalAxisOnly) {
  platform::Engine engine;
  platform::Transform& transform = engine.CreateGameObject("o").GetTransform();
  transform.SetPosition({1, 0, 1});
  // Seen from (1, 0, 1) the target is 4 ahead and 10 up; dropping the height leaves (0, 0, 4),
  // which is straight forward.
  LookAtY(transform, {1, 10, 5});
  EXPECT_NEAR(glm::length(transform.Forward() - platform::kForward), 0.0f, 1e-5f) << "height is ignored";
  LookAtY(transform, {5, -3, 1});
  EXPECT_NEAR(glm::length(transform.Forward() - platform::kRight), 0.0f, 1e-5f);
  const platform::Quat before = transform.Rotation();
  // With the height dropped the direction is zero and names no heading, so the rotation must stay
  // exactly as it was.
  LookAtY(transform, {1, 20, 1});
  EXPECT_EQ(transform.Rotation(), before) << "a target straight above keeps the rotation";
}

// ---- URL escaping ----

TEST(UrlEscapingTest, PercentEncodesAndWritesSpacesAsPercent20) {
  EXPECT_EQ(MyEscapeURL("abc-_.~XYZ019"), "abc-_.~XYZ019");
  // A plus sign is itself escaped to %2B, and a space becomes %20 instead of the plus that form
  // encoding uses.
  EXPECT_EQ(MyEscapeURL("a b+c&d=e/f"), "a%20b%2Bc%26d%3De%2Ff");
  // Escaping works on bytes: the accented letter is two bytes in UTF-8 and becomes two escapes.
  // The t ends the hex escape in the literal because it is not a hex digit.
  EXPECT_EQ(MyEscapeURL("\xC3\xA9t\xC3\xA9"), "%C3%A9t%C3%A9");
  EXPECT_EQ(MyEscapeURL(""), "");
}

// ---- instantiate and inject ----

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Journals its callbacks under its name. The name is a registered field, so a copy takes it from
// the template, and it is in place before the copy's PreInit runs.
class SpawnedView final : public BXView {
 public:
  std::string name = "template";

 protected:
  void PreInit() override { Journal().push_back(name + ":preinit"); }
  void Init() override { Journal().push_back(name + ":init"); }
  void PostInit() override { Journal().push_back(name + ":postinit"); }

 private:
  static const platform::Registered registration_;
};
const platform::Registered SpawnedView::registration_ = platform::Reflect<SpawnedView>("ExtensionsTest.SpawnedView")
                                                            .Base<BXView>()
                                                            .Field("name", &SpawnedView::name)
                                                            .Register();

// Exists only to bring a container into being; the empty overrides keep the journal free of root
// entries.
class EmptyRoot final : public BXContextRoot {
 protected:
  void PreInit() override {}
  void Setup(BXContainer&) override {}
  void Init(BXContainer&) override {}
};

class InstantiateTest : public ::testing::Test {
 protected:
  // The root comes first so that a container exists when the template starts. The step lets the
  // template finish its own Init and PostInit, and clearing then removes those entries.
  void SetUp() override {
    BXContextRoot::ReleaseContainers();
    engine.CreateGameObject("context").AddBehaviour<EmptyRoot>();
    templateView = &engine.CreateGameObject("template").AddBehaviour<SpawnedView>();
    engine.Step();
    Journal().clear();
  }
  void TearDown() override { BXContextRoot::ReleaseContainers(); }

  // Works after the behaviour was added, so the original's PreInit is journalled under the default
  // name; only later entries and copies use the new one.
  SpawnedView& Renamed(SpawnedView* view, const char* name) {
    view->name = name;
    return *view;
  }

  platform::Engine engine;
  SpawnedView* templateView = nullptr;
};

TEST_F(InstantiateTest, ANullOrDestroyedTemplateGivesNull) {
  EXPECT_EQ(BXInstantiate(static_cast<SpawnedView*>(nullptr)), nullptr);
  EXPECT_EQ(BXInstantiate(platform::ObjRef<SpawnedView>(), platform::Vec3(1.0f)), nullptr);
  EXPECT_EQ(
      BXInstantiate(static_cast<platform::GameObject*>(nullptr), platform::Vec3(0.0f), platform::IdentityRotation()),
      nullptr);
  // The reference is taken while the view lives and used after the step that follows Destroy, so
  // it must notice that its target is gone.
  platform::ObjRef<SpawnedView> destroyed(templateView);
  engine.Destroy(templateView->GetGameObject());
  engine.Step();
  EXPECT_EQ(BXInstantiate(destroyed), nullptr);
  EXPECT_TRUE(Journal().empty()) << "nothing made, nothing injected";
}

TEST_F(InstantiateTest, TheComponentFormsInjectTheNewComponentDuringTheCall) {
  // Renaming the template marks the copy, whose entries then carry "clone".
  templateView->name = "clone";
  SpawnedView* made = BXInstantiate(templateView, platform::Vec3(1, 2, 3));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, templateView);
  EXPECT_EQ(made->GetTransform().Position(), platform::Vec3(1, 2, 3));
  // Both entries are present before any step, so the caller gets a view that is already injected.
  // PostInit still waits for the engine.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"clone:preinit", "clone:init"}));

  engine.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"clone:preinit", "clone:init", "clone:postinit"}))
      << "the view does not inject itself again when it starts";

  platform::GameObject& parent = engine.CreateGameObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  templateView->GetTransform().SetPosition({1, 0, 0});
  // With false the template's (1, 0, 0) is kept as a local position, so under a parent at x = 10
  // the copy lies at 11. With true the world position is kept and it stays at 1.
  SpawnedView* local = BXInstantiate(platform::ObjRef<SpawnedView>(templateView), &parent, false);
  SpawnedView* world = BXInstantiate(templateView, &parent, true);
  ASSERT_NE(local, nullptr);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(local->GetGameObject().Parent(), &parent);
  EXPECT_EQ(local->GetTransform().Position(), platform::Vec3(11, 0, 0));
  EXPECT_EQ(world->GetTransform().Position(), platform::Vec3(1, 0, 0));
}

TEST_F(InstantiateTest, TheSceneObjectFormsInjectTheActiveCopy) {
  platform::GameObject& prefab = engine.CreateGameObject("prefab");
  Renamed(&prefab.AddBehaviour<SpawnedView>(), "root");
  platform::GameObject& child = engine.CreateGameObject("child", prefab);
  Renamed(&child.AddBehaviour<SpawnedView>(), "child");
  platform::GameObject& hidden = engine.CreateGameObject("hidden", prefab);
  Renamed(&hidden.AddBehaviour<SpawnedView>(), "hidden");
  // Switched off before copying, so the copy's hidden part is inactive too and gets neither
  // PreInit nor Init.
  hidden.SetActive(false);
  // Drops the PreInit entries of the originals; no step follows in this test, so they add no more.
  Journal().clear();

  platform::GameObject* made = BXInstantiate(&prefab, platform::Vec3(0, 0, 5), platform::IdentityRotation());
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, &prefab);
  // The whole copy gets PreInit before the first Init, and in both passes the parent comes before
  // the child.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root:preinit", "child:preinit", "root:init", "child:init"}));

  // This form copies the object as well, but returns the component found on the copy.
  SpawnedView* root = BXInstantiate<SpawnedView>(&prefab, platform::Vec3(0.0f), platform::IdentityRotation());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetGameObject().Parent(), nullptr);
  EXPECT_EQ(root->name, "root");
  EXPECT_EQ(BXInstantiate<SpawnedView>(&child.GetTransform().GetGameObject(), platform::Vec3(0.0f),
                                       platform::IdentityRotation())
                ->name,
            "child");
  // The object has no such view, so there is no component to return and the result is null.
  platform::GameObject& bare = engine.CreateGameObject("bare");
  EXPECT_EQ(BXInstantiate<SpawnedView>(&bare, platform::Vec3(0.0f), platform::IdentityRotation()), nullptr);
}

TEST_F(InstantiateTest, NothingIsInstantiatedBeforeAContainerExists) {
  BXContextRoot::ReleaseContainers();
  // Counting before and after shows that the container is looked for before anything is copied, so
  // the failed call leaves no stray object in the engine.
  const std::size_t objects = engine.ObjectCount();
  EXPECT_THROW((void)BXInstantiate(templateView), std::logic_error);
  EXPECT_EQ(engine.ObjectCount(), objects);
}

}  // namespace
}  // namespace brevix
