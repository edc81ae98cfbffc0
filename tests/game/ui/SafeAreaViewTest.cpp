/*
 * Starts a panel under various screen sizes, safe areas and simulated devices and compares its
 * anchors with the area expressed as fractions of the screen. The screen is set before the panel
 * starts, because the view applies the area at its start; later changes are picked up on the next
 * engine step. The simulated device and its permission are static, so they are shared by all views
 * and have to be restored after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/ui/SafeAreaView.h"
#include "tests/game/ui/HudFixture.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using platform::Vec2;
using platform::Vec4;

// Anchors the panel has before any area is applied.
constexpr Vec2 kAuthoredMin{0.25f, 0.25f};
// With both corners a quarter of the way in, the authored anchors match none of the applied
// results below, so an untouched panel can be told from one that was set.
constexpr Vec2 kAuthoredMax{0.75f, 0.75f};

class SafeAreaViewTest : public testing::HudTest {
 protected:
  // Static settings outlive the fixture. Resetting them in the destructor also covers tests that
  // stop early at a failed ASSERT, and the permission returns to what the build type implies.
  ~SafeAreaViewTest() override {
    SafeAreaView::Sim = SimDevice::None;
    SafeAreaView::SetSimulationAllowed(TS_DEVELOPMENT_BUILD != 0);
  }

  // Changes the engine's screen state but applies nothing itself. The area is x, y, width and
  // height in pixels, not two corners.
  void SetScreen(int width, int height, Vec4 safeArea) {
    platform::ScreenState& screen = Engine().Screen();
    screen.width = width;
    screen.height = height;
    screen.safeArea = safeArea;
  }

  // Made inactive and switched on, so the view is created with its authored fields set.
  SafeAreaView& MakePanel(bool conformX = true, bool conformY = true, bool logging = false) {
    platform::GameObject& panel = MakeObject("Safe Panel");
    panel.SetActive(false);
    // MakeObject supplies the RectTransform, which is used here unchecked. An object from
    // CreateGameObject has none, as the last test relies on.
    rect_ = panel.GetBehaviour<platform::ui::RectTransform>();
    rect_->SetAnchors(kAuthoredMin, kAuthoredMax);
    auto& view = panel.AddBehaviour<SafeAreaView>();
    view.conformX = conformX;
    view.conformY = conformY;
    view.logging = logging;
    panel.SetActive(true);
    return Started(view);
  }

  // The anchors are quotients of floats, so they are compared with a small tolerance instead of
  // exactly.
  void ExpectAnchors(Vec2 min, Vec2 max) const {
    EXPECT_NEAR(rect_->AnchorMin().x, min.x, 1e-5f);
    EXPECT_NEAR(rect_->AnchorMin().y, min.y, 1e-5f);
    EXPECT_NEAR(rect_->AnchorMax().x, max.x, 1e-5f);
    EXPECT_NEAR(rect_->AnchorMax().y, max.y, 1e-5f);
  }

  platform::ui::RectTransform* rect_ = nullptr;
};

struct AnchorCase {
  std::string name;
  int width;
  int height;
  Vec4 safeArea;
  bool conformX = true;
  bool conformY = true;
  SimDevice sim = SimDevice::None;
  // None: the authored anchors stay.
  std::optional<Vec4> anchors;  // min x, min y, max x, max y
};

class SafeAreaAnchorTest : public SafeAreaViewTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(SafeAreaAnchorTest, AnchorsFollowTheArea) {
  const AnchorCase& c = GetParam();
  // Allowed explicitly, so the simulated cases give the same result in development and release
  // builds.
  SafeAreaView::SetSimulationAllowed(true);
  SafeAreaView::Sim = c.sim;
  SetScreen(c.width, c.height, c.safeArea);
  StartServices();
  MakePanel(c.conformX, c.conformY);
  if (c.anchors) {
    ExpectAnchors({c.anchors->x, c.anchors->y}, {c.anchors->z, c.anchors->w});
  } else {
    ExpectAnchors(kAuthoredMin, kAuthoredMax);
  }
}

// Each anchor is an edge divided by the screen size: side insets of 96 pixels on 1920 give 96/1920
// = 0.05 and (96 + 1728)/1920 = 0.95. An axis that does not conform spans 0 to 1 rather than
// keeping its authored values. A negative area or a screen without width leaves all anchors alone.
// In the simulated cases the reported area is the full screen, so the insets can come only from
// the device.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaAnchorTest,
    ::testing::Values(
        AnchorCase{"FullScreen", 1080, 1920, {0, 0, 1080, 1920}, true, true, SimDevice::None, Vec4(0, 0, 1, 1)},
        AnchorCase{"TopNotch", 1080, 1920, {0, 0, 1080, 1800}, true, true, SimDevice::None, Vec4(0, 0, 1, 0.9375f)},
        AnchorCase{"SideInsetsIgnoredWithoutConformX",
                   1920,
                   1080,
                   {96, 0, 1728, 1080},
                   false,
                   true,
                   SimDevice::None,
                   Vec4(0, 0, 1, 1)},
        AnchorCase{"SideInsetsFollowed",
                   1920,
                   1080,
                   {96, 0, 1728, 1080},
                   true,
                   true,
                   SimDevice::None,
                   Vec4(0.05f, 0, 0.95f, 1)},
        AnchorCase{"NotchIgnoredWithoutConformY",
                   1080,
                   1920,
                   {0, 120, 1080, 1680},
                   true,
                   false,
                   SimDevice::None,
                   Vec4(0, 0, 1, 1)},
        AnchorCase{
            "NegativeAreaChangesNothing", 1080, 1920, {-10, 0, 1080, 1920}, true, true, SimDevice::None, std::nullopt},
        AnchorCase{
            "ScreenWithoutSizeChangesNothing", 0, 1920, {0, 0, 0, 1920}, true, true, SimDevice::None, std::nullopt},
        AnchorCase{"SimulatedPortrait",
                   1080,
                   1920,
                   {0, 0, 1080, 1920},
                   true,
                   true,
                   SimDevice::iPhoneX,
                   Vec4(0, 0.04187192f, 1, 0.04187192f + 0.9039409f)},
        AnchorCase{"SimulatedLandscape",
                   1920,
                   1080,
                   {0, 0, 1920, 1080},
                   true,
                   true,
                   SimDevice::Pixel3XL_LSR,
                   Vec4(0.05777027f, 0, 0.05777027f + 0.9422297f, 1)}),
    [](const auto& info) { return info.param.name; });

TEST_F(SafeAreaViewTest, ReleaseBuildsIgnoreTheSimulatedDevice) {
  SafeAreaView::SetSimulationAllowed(false);
  SafeAreaView::Sim = SimDevice::iPhoneXsMax;
  StartServices();
  MakePanel();
  // The fixture's default safe area covers the whole screen, so full anchors mean that the real
  // area was used and Sim was ignored.
  ExpectAnchors({0, 0}, {1, 1});
}

TEST_F(SafeAreaViewTest, ReappliesOnlyWhenTheAreaOrTheScreenChanges) {
  // Capturing starts before the panel exists, because the first message is written when the panel
  // starts.
  platform::testing::LogCapture log;
  StartServices();
  MakePanel(true, true, true);
  Engine().RunFrames(3);
  // One message after three frames shows that an unchanged area is not applied again.
  EXPECT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages().front(),
            "New safe area applied to Safe Panel: x=0, y=0, w=1080, h=1920 on full extents w=1080, h=1920");

  // The bottom edge is 60/1920 = 0.03125 and the top 1860.5/1920. The half pixel also checks that
  // the message keeps fractions while whole numbers print without a decimal point.
  SetScreen(1080, 1920, {0, 60, 1080, 1800.5f});
  Engine().Step();
  ExpectAnchors({0, 0.03125f}, {1, (60 + 1800.5f) / 1920});
  ASSERT_EQ(log.Messages().size(), 2u);
  EXPECT_EQ(log.Messages().back(),
            "New safe area applied to Safe Panel: x=0, y=60, w=1080, h=1800.5 on full extents w=1080, h=1920");

  // The area stays the same and only the screen turns, which must still count as a change.
  SetScreen(1920, 1080, {0, 60, 1080, 1800.5f});
  Engine().Step();
  EXPECT_EQ(log.Messages().size(), 3u);
}

TEST_F(SafeAreaViewTest, APanelWithoutARectangleIsReportedAndDestroyed) {
  platform::testing::LogCapture log;
  StartServices();
  platform::GameObject& object = Engine().CreateGameObject("Bare Panel");
  object.SetActive(false);
  auto& view = object.AddBehaviour<SafeAreaView>();
  // Becomes false once the object is destroyed. The plain references to the object and its view
  // must not be used after Started.
  platform::ObjRef<platform::GameObject> alive = &object;
  object.SetActive(true);
  Started(view);
  EXPECT_FALSE(alive);
  // Stops the test if nothing was logged, since back() on an empty list would be undefined.
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_EQ(log.Messages().back(), "Cannot apply the safe area: there is no RectTransform on the object Bare Panel");
}

}  // namespace
}  // namespace game
