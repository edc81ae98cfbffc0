/*
 * Checks how a safe area given in pixels becomes anchors that are fractions of the screen. The
 * table tests call the conversion directly, with no engine involved. The fitter tests then put the
 * same conversion to work on a panel in a canvas, once for the first fit and once after the screen
 * turns, and check the error path for an object that has no rectangle to move.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/SafeArea.h"

namespace platform::ui::testing {
namespace {

struct SafeAreaCase {
  const char* name;
  Rect area;
  float width;
  float height;
  bool conformX;
  bool conformY;
  // Empty when the conversion has to refuse the input, as for a negative origin or a screen of
  // zero size.
  std::optional<SafeAreaAnchors> expected;
};

class SafeAreaAnchorTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaAnchorTest, AnchorsCoverTheArea) {
  const SafeAreaCase& c = GetParam();
  const auto anchors = AnchorsForSafeArea(c.area, c.width, c.height, c.conformX, c.conformY);
  // This must be an ASSERT: the checks below dereference both optionals, so a mismatch has to end
  // the test here.
  ASSERT_EQ(anchors.has_value(), c.expected.has_value());
  if (!anchors) return;
  EXPECT_NEAR(anchors->min.x, c.expected->min.x, 1e-6f);
  EXPECT_NEAR(anchors->min.y, c.expected->min.y, 1e-6f);
  EXPECT_NEAR(anchors->max.x, c.expected->max.x, 1e-6f);
  EXPECT_NEAR(anchors->max.y, c.expected->max.y, 1e-6f);
}

// Areas are x, y, width, height, so the upper anchor is origin plus size over the screen. For
// Notch, 102 + 2202 = 2304, which gives 2304 / 2436. An axis that does not conform spans 0 to 1
// whatever the area says.
INSTANTIATE_TEST_SUITE_P(
    Areas, SafeAreaAnchorTest,
    ::testing::Values(
        SafeAreaCase{"FullScreen", {0, 0, 1080, 1920}, 1080, 1920, true, true, SafeAreaAnchors{{0, 0}, {1, 1}}},
        SafeAreaCase{"Notch",
                     {0, 102, 1125, 2202},
                     1125,
                     2436,
                     true,
                     true,
                     SafeAreaAnchors{{0, 102.0f / 2436}, {1, 2304.0f / 2436}}},
        SafeAreaCase{"LandscapeInsets",
                     {132, 63, 2172, 1062},
                     2436,
                     1125,
                     true,
                     true,
                     SafeAreaAnchors{{132.0f / 2436, 63.0f / 1125}, {2304.0f / 2436, 1125.0f / 1125}}},
        SafeAreaCase{"NotConformingX",
                     {132, 63, 2172, 1062},
                     2436,
                     1125,
                     false,
                     true,
                     SafeAreaAnchors{{0, 63.0f / 1125}, {1, 1}}},
        SafeAreaCase{"NotConformingY", {0, 102, 1125, 2202}, 1125, 2436, true, false, SafeAreaAnchors{{0, 0}, {1, 1}}},
        SafeAreaCase{"NegativeArea", {-10, 0, 1080, 1920}, 1080, 1920, true, true, std::nullopt},
        SafeAreaCase{"ZeroScreen", {0, 0, 0, 0}, 0, 0, true, true, std::nullopt}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& info) { return std::string(info.param.name); });

class SafeAreaFitterTest : public UiFixture {};

TEST_F(SafeAreaFitterTest, PanelFollowsTheSafeAreaAndItsChanges) {
  SetScreen(1125, 2436);
  // Set after SetScreen, which resets the safe area to the full screen.
  engine_.Screen().safeArea = Vec4(0.0f, 102.0f, 1125.0f, 2202.0f);
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeElement("Panel", canvas.GetGameObject());
  // MakeElement gives 100 x 100 by default; with a zero size delta the panel is expected to match
  // its anchors exactly.
  panel.SetSizeDelta(Vec2(0.0f));
  panel.GetGameObject().AddBehaviour<SafeAreaFitter>();
  ExpectRect(panel.WorldRect(), {0.0f, 102.0f, 1125.0f, 2202.0f});

  SetScreen(2436, 1125);
  engine_.Screen().safeArea = Vec4(132.0f, 63.0f, 2172.0f, 1062.0f);
  // The fitter sees the new screen and area during a step; nothing here tells it about the change.
  engine_.Step();
  ExpectRect(panel.WorldRect(), {132.0f, 63.0f, 2172.0f, 1062.0f});
}

TEST_F(SafeAreaFitterTest, AFitterWithoutARectTransformReportsAndChangesNothing) {
  GameObject& object = engine_.CreateGameObject("Loose");
  int errors = 0;
  const int listener = Log::AddListener([&](const LogEntry& entry) {
    if (entry.level == LogLevel::Error) ++errors;
  });
  object.AddBehaviour<SafeAreaFitter>();
  // The listener holds a reference to the local counter, so it must be gone before the test
  // returns.
  Log::RemoveListener(listener);
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace platform::ui::testing
