/*
 * Checks how a canvas derives its scale factor from the screen, which settings a nested canvas
 * takes from its root, and in what order canvases are sorted for drawing. The scale tests set a
 * screen size and compare the factor and the resulting rects, running a layout or an engine step
 * before rects are read. The sorting tests build several canvases in one engine and compare the
 * whole list that Canvas::SortingCanvases returns, so a missing, extra or misplaced canvas fails
 * them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/EventSystem.h"

namespace platform::ui::testing {
namespace {

// A match of 0 follows the screen's width and 1 its height; values between blend the two ratios.
struct ScaleCase {
  const char* name;
  int width;
  int height;
  float match;
  float expected;
};

class ScaleFactorTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleFactorTest, FollowsTheScreenAgainstTheReferenceResolution) {
  const ScaleCase& c = GetParam();
  SetScreen(c.width, c.height);
  // Built by hand, so that the canvas keeps the scale settings a new Canvas starts with; the
  // expected values rest on a reference resolution of 1080 x 1920.
  GameObject& object = engine_.CreateGameObject("Canvas");
  object.AddBehaviour<RectTransform>();
  Canvas& canvas = object.AddBehaviour<Canvas>();
  canvas.SetMatchWidthOrHeight(c.match);
  Layout();
  EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f);
  // The canvas measures the screen in reference pixels and shows it at the scale factor.
  const Vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
  // For 1080 x 2340 matched on height the factor is 1.21875, so the canvas measures about 886 x
  // 1920 reference pixels and still covers the full screen.
  const Vec2 size = canvas.Rect()->Size();
  EXPECT_NEAR(size.x, screen.x / c.expected, 1e-2f);
  EXPECT_NEAR(size.y, screen.y / c.expected, 1e-2f);
  ExpectRect(canvas.Rect()->WorldRect(), {0.0f, 0.0f, screen.x, screen.y}, 1e-2f);
}

// The blend is geometric, not a plain average. TallBlended has ratios 1080/1080 = 1 and 2340/1920
// = 1.21875, and the square root of their product is 1.10397, where an average would give 1.109.
// LandscapeBlended has 1.77778 and 0.5625, whose product is 1. A match of 3 is treated as 1 and
// gives the same factor as TallMatchHeight.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleFactorTest,
                         ::testing::Values(ScaleCase{"Reference", 1080, 1920, 0.5f, 1.0f},
                                           ScaleCase{"HalfSize", 540, 960, 0.5f, 0.5f},
                                           ScaleCase{"DoubleSize", 2160, 3840, 0.0f, 2.0f},
                                           ScaleCase{"TallMatchWidth", 1080, 2340, 0.0f, 1.0f},
                                           ScaleCase{"TallMatchHeight", 1080, 2340, 1.0f, 1.21875f},
                                           ScaleCase{"TallBlended", 1080, 2340, 0.5f, 1.10397f},
                                           ScaleCase{"LandscapeBlended", 1920, 1080, 0.5f, 1.0f},
                                           ScaleCase{"LandscapeMatchWidth", 1920, 1080, 0.0f, 1.77778f},
                                           ScaleCase{"LandscapeMatchHeight", 1920, 1080, 1.0f, 0.5625f},
                                           ScaleCase{"MatchOutOfRangeIsClamped", 1080, 2340, 3.0f, 1.21875f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(ScaleFactorFor, IsOneForAScreenOrReferenceWithoutSize) {
  EXPECT_EQ(Canvas::ScaleFactorFor({0.0f, 0.0f}, {1080.0f, 1920.0f}, 0.5f), 1.0f);
  // One missing side of the reference is enough for the fallback, although the heights alone would
  // give 0.5.
  EXPECT_EQ(Canvas::ScaleFactorFor({540.0f, 960.0f}, {0.0f, 1920.0f}, 0.5f), 1.0f);
}

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScaleFactorIsRecomputedInTheFrameAfterTheScreenChanges) {
  EventSystem events(engine_);
  SetScreen(1080, 1920);
  GameObject& object = engine_.CreateGameObject("Canvas");
  object.AddBehaviour<RectTransform>();
  Canvas& canvas = object.AddBehaviour<Canvas>();
  RectTransform& corner = MakeElement("Corner", object, Vec2(0.0f), Vec2(100.0f));
  // Anchors and pivot at (1, 1) pin the element's top right corner to that of the canvas, so its
  // rect depends on both the canvas size and the scale.
  corner.SetAnchors(Vec2(1.0f), Vec2(1.0f));
  corner.SetPivot(Vec2(1.0f));
  engine_.Step();
  // At scale 1 the 100 px square ends at (1080, 1920), so it starts at (980, 1820).
  ExpectRect(corner.WorldRect(), {980.0f, 1820.0f, 100.0f, 100.0f});

  SetScreen(540, 960);
  engine_.Step();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  // At scale 0.5 the square is 50 px wide and ends at (540, 960). A stale scale or canvas size
  // would show here as a wrong size or corner.
  ExpectRect(corner.WorldRect(), {490.0f, 910.0f, 50.0f, 50.0f});
}

// An engine made after the canvas's own, with another screen: the canvas
// reads its own engine's screen, and one on no object has no screen to follow.
TEST_F(CanvasTest, ScaleFactorFollowsTheScreenOfItsOwnEngineOnly) {
  SetScreen(540, 960);
  GameObject& object = engine_.CreateGameObject("Canvas");
  object.AddBehaviour<RectTransform>();
  const Canvas& canvas = object.AddBehaviour<Canvas>();
  Engine later;
  later.Screen().width = 2160;
  later.Screen().height = 3840;
  // Half of the reference resolution; following the later engine's 2160 x 3840 would give 2.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  const Canvas loose;
  EXPECT_FLOAT_EQ(loose.ScaleFactor(), 1.0f);
}

TEST_F(CanvasTest, ConstantPixelSizeUsesItsOwnFactor) {
  SetScreen(540, 960);
  Canvas& canvas = MakeCanvas("Canvas");
  // Scaling with the screen would give 0.5 at this size, so 1.5 can come only from the constant.
  canvas.SetConstantScaleFactor(1.5f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
}

TEST_F(CanvasTest, NestedCanvasReadsItsRootsScaleModeAndOrder) {
  SetScreen(540, 960);
  GameObject& root = engine_.CreateGameObject("Root");
  root.AddBehaviour<RectTransform>();
  Canvas& rootCanvas = root.AddBehaviour<Canvas>();
  rootCanvas.SetSortOrder(4);
  GameObject& popup = engine_.CreateGameObject("Popup", root);
  popup.AddBehaviour<RectTransform>();
  Canvas& nested = popup.AddBehaviour<Canvas>();
  // Both values differ from the root's and are set on purpose to be ignored while the canvas is
  // nested and does not override sorting.
  nested.SetRenderMode(RenderMode::WorldSpace);
  nested.SetSortOrder(9);

  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_EQ(&nested.RootCanvas(), &rootCanvas);
  EXPECT_FLOAT_EQ(nested.ScaleFactor(), 0.5f);
  EXPECT_EQ(nested.GetRenderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(nested.SortOrder(), 4);
  EXPECT_EQ(&nested.SortingCanvas(), &rootCanvas);
  // From here the nested canvas sorts by its own stored order of 9, which was kept while the
  // root's 4 was being reported.
  nested.SetOverrideSorting(true);
  EXPECT_EQ(nested.SortOrder(), 9);
  EXPECT_EQ(&nested.SortingCanvas(), &nested);
}

TEST_F(CanvasTest, OfFindsTheNearestEnabledCanvas) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeElement("Panel", canvas.GetGameObject());
  RectTransform& leaf = MakeElement("Leaf", panel.GetGameObject());
  // The canvas sits on the leaf's parent, nearer than the outer one; once disabled it is passed
  // over and the search goes on upward.
  Canvas& inner = panel.GetGameObject().AddBehaviour<Canvas>();
  EXPECT_EQ(Canvas::Of(leaf.GetGameObject()), &inner);
  inner.SetEnabled(false);
  EXPECT_EQ(Canvas::Of(leaf.GetGameObject()), &canvas);
  GameObject& stray = engine_.CreateGameObject("Stray");
  EXPECT_EQ(Canvas::Of(stray), nullptr);
}

TEST_F(CanvasTest, SortingCanvasesPutWorldSpaceFirstThenOverlaysBySortOrder) {
  Canvas& popups = MakeCanvas("Popups", 10);
  Canvas& hud = MakeCanvas("Hud", 0);
  Canvas& tie = MakeCanvas("Tie", 0);
  // Has the highest sort order of the test and must still come first, because world space goes
  // before overlays whatever the order says.
  Canvas& world = MakeCanvas("World", 50);
  world.SetRenderMode(RenderMode::WorldSpace);
  Canvas& hidden = MakeCanvas("Hidden", 20);
  hidden.GetGameObject().SetActive(false);
  GameObject& nestedObject = engine_.CreateGameObject("Nested", hud.GetGameObject());
  nestedObject.AddBehaviour<RectTransform>();
  Canvas& nested = nestedObject.AddBehaviour<Canvas>();
  nested.SetOverrideSorting(true);
  nested.SetSortOrder(5);
  GameObject& plainObject = engine_.CreateGameObject("Plain", hud.GetGameObject());
  plainObject.AddBehaviour<RectTransform>();
  // A nested canvas without override sorting is drawn as part of its root, so it gets no entry of
  // its own.
  plainObject.AddBehaviour<Canvas>();

  // Overlays follow by order 0, 0, 5, 10. The equal pair keeps hud before tie, as they were
  // created, and the inactive canvas is left out.
  const std::vector<Canvas*> expected{&world, &hud, &tie, &nested, &popups};
  EXPECT_EQ(Canvas::SortingCanvases(engine_), expected);
}

TEST_F(CanvasTest, DestroyedCanvasLeavesTheSortedList) {
  Canvas& first = MakeCanvas("First");
  Canvas& second = MakeCanvas("Second");
  engine_.Destroy(first.GetGameObject());
  // The destroyed object is given a full step to go away before the list is read.
  engine_.Step();
  const std::vector<Canvas*> expected{&second};
  EXPECT_EQ(Canvas::SortingCanvases(engine_), expected);
}

}  // namespace
}  // namespace platform::ui::testing
