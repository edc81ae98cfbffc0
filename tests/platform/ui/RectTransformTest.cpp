/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle on screen, and
 * how a screen point is turned back into a local one. Each test places a child in a centred panel
 * or changes the panel itself, then compares world rectangles worked out by hand. Many read a
 * rectangle right after a setter without calling Layout(), so a read must already reflect the
 * latest values. The rest cover moves made directly on the Transform, scale, rotation and a change
 * of parent.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace platform::ui::testing {
namespace {

// A canvas of 1080 x 1920 at scale 1 holding a 400 x 200 panel at its centre:
// the panel's world rectangle is (340, 860) to (740, 1060).
class RectTransformTest : public UiFixture {
 protected:
  // The panel needs the canvas object as its parent, so the canvas comes first.
  void SetUp() override {
    SetScreen(1080, 1920);
    canvas_ = &MakeCanvas("Canvas");
    panel_ = &MakeElement("Panel", CanvasObject(), Vec2(0.0f), Vec2(400.0f, 200.0f));
    Layout();
  }
  GameObject& CanvasObject() { return canvas_->GetGameObject(); }
  GameObject& PanelObject() { return panel_->GetGameObject(); }

  Canvas* canvas_ = nullptr;
  RectTransform* panel_ = nullptr;
};

TEST_F(RectTransformTest, RootOverlayCanvasCoversTheScreen) {
  ExpectRect(canvas_->Rect()->WorldRect(), {0.0f, 0.0f, 1080.0f, 1920.0f});
}

// Anchors are fractions of the panel's size and the pivot is a fraction of the child's own. The
// expected rectangle is x, y, width and height, with its origin at the bottom left.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  Rect expectedWorld;
};

class AnchorTableTest : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTableTest, PlacesTheRectangleInsideThePanel) {
  const AnchorCase& c = GetParam();
  RectTransform& rect = MakeElement("Child", PanelObject());
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSizeDelta(c.sizeDelta);
  rect.SetAnchoredPosition(c.anchoredPosition);
  ExpectRect(rect.WorldRect(), c.expectedWorld);
  // Compared exactly: working out the layout must not write a rounded value back into the anchored
  // position.
  EXPECT_EQ(rect.AnchoredPosition(), c.anchoredPosition);
}

// The size is the anchor span plus the size delta: in StretchAllWithInset 400 - 20 = 380 and 200 -
// 40 = 160. The pivot then lands at the anchors plus the anchored position. For
// TopRightCornerPivotTopRight that is (740 - 10, 1060 - 20) = (730, 1040), and taking off 100 x 50
// gives the corner (630, 990).
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTableTest,
    ::testing::Values(
        AnchorCase{"CentreCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        AnchorCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {350, 880, 100, 50}},
        AnchorCase{"TopRightCornerPivotTopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {630, 990, 100, 50}},
        AnchorCase{"StretchAllWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {350, 880, 380, 160}},
        AnchorCase{"StretchAcrossTopStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {340, 1030, 400, 30}},
        AnchorCase{
            "PivotMovesTheRectangle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {540, 910, 100, 50}},
        AnchorCase{"HalfStretchOffCentre", {0, 0}, {0.5f, 1}, {0, 0}, {5, 0}, {0, 0}, {345, 860, 200, 200}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, StretchedChildFollowsAParentResizeAndKeepsItsInsets) {
  RectTransform& child = MakeElement("Child", PanelObject());
  child.SetAnchors(Vec2(0.0f), Vec2(1.0f));
  child.SetSizeDelta(Vec2(-20.0f));
  panel_->SetSizeDelta(Vec2(600.0f, 300.0f));
  // The panel grows about its centre to x 240..840 and y 810..1110. The size delta of -20 leaves
  // 10 px free on each side.
  ExpectRect(child.WorldRect(), {250.0f, 820.0f, 580.0f, 280.0f});
}

TEST_F(RectTransformTest, CornerAnchoredChildStaysPinnedWhenTheParentGrows) {
  RectTransform& child = MakeElement("Child", PanelObject());
  child.SetAnchors(Vec2(1.0f), Vec2(1.0f));
  child.SetPivot(Vec2(1.0f));
  child.SetSizeDelta(Vec2(50.0f));
  child.SetAnchoredPosition(Vec2(-5.0f));
  panel_->SetSizeDelta(Vec2(800.0f, 400.0f));
  // The panel's top right corner is now (940, 1160). The 55 is the 5 px offset plus the child's
  // own 50 px, as its pivot is its top right corner.
  ExpectRect(child.WorldRect(), {940.0f - 55.0f, 1160.0f - 55.0f, 50.0f, 50.0f});
}

TEST_F(RectTransformTest, DirectMoveOfTheLocalPositionIsKeptAcrossLayoutAndResize) {
  // A tween moves the Transform, not the anchored position.
  RectTransform& child = MakeElement("Child", PanelObject());
  child.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  child.SetSizeDelta(Vec2(20.0f));
  // The panel's bottom-left corner is at (-200, -100) from its pivot, so this position is read
  // back as an anchored position of (50, 50).
  child.GetTransform().SetLocalPosition(Vec3(-150.0f, -50.0f, 3.0f));
  EXPECT_EQ(child.AnchoredPosition(), Vec2(50.0f, 50.0f));
  Layout();
  EXPECT_EQ(child.GetTransform().LocalPosition(), Vec3(-150.0f, -50.0f, 3.0f));
  panel_->SetSizeDelta(Vec2(600.0f, 400.0f));
  // Still 50 px in from the panel's bottom-left corner, which moved.
  EXPECT_EQ(child.AnchoredPosition(), Vec2(50.0f, 50.0f));
  // The corner is now at (-300, -200), and adding 50 gives (-250, -150). The z of 3 is not part of
  // the layout and must survive it.
  EXPECT_EQ(child.GetTransform().LocalPosition(), Vec3(-250.0f, -150.0f, 3.0f));
}

TEST_F(RectTransformTest, SetSizeGivesThatSizeUnderStretchedAnchors) {
  RectTransform& child = MakeElement("Child", PanelObject());
  child.SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
  child.SetSize(Vec2(300.0f, 40.0f));
  EXPECT_EQ(child.Size(), Vec2(300.0f, 40.0f));
  // The anchors span the panel's 400 px in x, so the delta is 300 - 400 = -100. They coincide in
  // y, where the delta is the height itself.
  EXPECT_EQ(child.SizeDelta(), Vec2(-100.0f, 40.0f));
}

TEST_F(RectTransformTest, TransformScaleAndRotationShapeTheWorldCorners) {
  RectTransform& child = MakeElement("Child", PanelObject(), Vec2(0.0f), Vec2(100.0f, 50.0f));
  child.GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
  // The child doubles about its centre pivot at (540, 960), so it starts 100 px to the left and 50
  // px below.
  ExpectRect(child.WorldRect(), {440.0f, 910.0f, 200.0f, 100.0f});
  // Back to scale 1, so that the next check sees the rotation alone: a quarter turn swaps width
  // and height.
  child.GetTransform().SetLocalScale(Vec3(1.0f));
  child.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
  ExpectRect(child.WorldRect(), {515.0f, 910.0f, 50.0f, 100.0f});
}

TEST_F(RectTransformTest, HitTestUsesTheRotatedShapeNotItsBounds) {
  RectTransform& child = MakeElement("Child", PanelObject(), Vec2(0.0f), Vec2(200.0f, 20.0f));
  // Unrotated, the bar covers x 440..640 and y 950..970. The quarter turn makes that x 530..550
  // and y 860..1060, so this point falls outside and one near the top end falls inside.
  EXPECT_TRUE(child.ContainsScreenPoint({630.0f, 960.0f}));
  child.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
  EXPECT_FALSE(child.ContainsScreenPoint({630.0f, 960.0f}));
  EXPECT_TRUE(child.ContainsScreenPoint({540.0f, 1050.0f}));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointIsRelativeToThePivot) {
  // The anchored position stays at zero, so a new pivot moves the rectangle, which now spans x
  // 540..940 and y 960..1160.
  panel_->SetPivot(Vec2(0.0f));
  const auto local = panel_->ScreenPointToLocalPoint({560.0f, 980.0f});
  ASSERT_TRUE(local.has_value());
  // The pivot moved to where the centre was: (540, 960).
  EXPECT_NEAR(local->x, 20.0f, 1e-3f);
  EXPECT_NEAR(local->y, 20.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointUndoesCanvasScale) {
  // The panel's centre stays at (540, 960) while each of its units takes 2 px, so offsets of 60
  // and -40 px become 30 and -20.
  canvas_->SetConstantScaleFactor(2.0f);
  Layout();
  const auto local = panel_->ScreenPointToLocalPoint({540.0f + 60.0f, 960.0f - 40.0f});
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 30.0f, 1e-3f);
  EXPECT_NEAR(local->y, -20.0f, 1e-3f);
}

// Turned by 90 degrees about y, the panel's plane runs along the line of sight and has no single
// point under the pixel. The result is an empty optional and a missed hit, even at the panel's
// centre.
TEST_F(RectTransformTest, NoLocalPointWhenTheElementIsSeenEdgeOn) {
  panel_->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  EXPECT_FALSE(panel_->ScreenPointToLocalPoint({540.0f, 960.0f}).has_value());
  EXPECT_FALSE(panel_->ContainsScreenPoint({540.0f, 960.0f}));
}

TEST_F(RectTransformTest, ReparentedElementIsLaidOutAgainstItsNewParent) {
  RectTransform& child = MakeElement("Child", PanelObject(), Vec2(0.0f), Vec2(10.0f));
  child.GetGameObject().SetParent(&CanvasObject(), false);
  child.SetAnchoredPosition(Vec2(100.0f, 0.0f));
  Layout();
  // The canvas centre (540, 960) plus 100 in x, less half of the 10 px size.
  ExpectRect(child.WorldRect(), {635.0f, 955.0f, 10.0f, 10.0f});
}

}  // namespace
}  // namespace platform::ui::testing
