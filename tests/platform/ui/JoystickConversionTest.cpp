#include <gtest/gtest.h>

#include "PointerRecorder.h"
#include "UiFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace platform::ui::testing {
namespace {

// The sums an on-screen joystick does with the canvas, on a screen half the
// reference size (scale factor 0.5): a 600 x 600 area pinned to the bottom-left
// corner holding a 300 x 300 base and a knob.
class JoystickConversionTest : public UiFixture {
 protected:
  void SetUp() override {
    SetScreen(540, 960);
    GameObject& canvasObject = engine_.CreateGameObject("Canvas");
    canvasObject.AddBehaviour<RectTransform>();
    canvas_ = &canvasObject.AddBehaviour<Canvas>();
    area_ = &MakeElement("Area", canvasObject, Vec2(0.0f), Vec2(600.0f));
    area_->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    area_->SetPivot(Vec2(0.0f));
    area_->GetGameObject().AddBehaviour<Image>();
    recorder_ = &area_->GetGameObject().AddBehaviour<PointerRecorder>();
    base_ = &MakeElement("Base", area_->GetGameObject(), Vec2(0.0f), Vec2(300.0f));
    base_->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    base_->SetAnchoredPosition(Vec2(300.0f));
    knob_ = &MakeElement("Knob", base_->GetGameObject(), Vec2(0.0f), Vec2(100.0f));
  }

  EventSystem events_{engine_};
  Canvas* canvas_ = nullptr;
  RectTransform* area_ = nullptr;
  RectTransform* base_ = nullptr;
  RectTransform* knob_ = nullptr;
  PointerRecorder* recorder_ = nullptr;
};

TEST_F(JoystickConversionTest, WorldPositionIsScreenPixels) {
  const Vec3 base = base_->GetTransform().Position();
  EXPECT_NEAR(base.x, 150.0f, 1e-3f);
  EXPECT_NEAR(base.y, 150.0f, 1e-3f);
  EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 0.5f);
}

TEST_F(JoystickConversionTest, DragOffsetOverRadiusTimesScaleIsTheInput) {
  events_.PointerDown({150.0f, 150.0f});
  events_.PointerMove({150.0f + 75.0f, 150.0f});
  const PointerEventData& drag = recorder_->events.back();
  const Vec2 basePosition(base_->GetTransform().Position());
  const Vec2 radius = base_->Size() * 0.5f;
  const Vec2 input = (drag.position - basePosition) / (radius * canvas_->ScaleFactor());
  EXPECT_NEAR(input.x, 1.0f, 1e-4f);
  EXPECT_NEAR(input.y, 0.0f, 1e-4f);
  // The knob follows in reference pixels: a full radius puts it on the base's edge on screen.
  knob_->SetAnchoredPosition(input * radius);
  EXPECT_NEAR(knob_->GetTransform().Position().x, 225.0f, 1e-3f);
}

TEST_F(JoystickConversionTest, ScreenPointBecomesALocalPointOfTheArea) {
  // Placing a floating base under the finger.
  const auto local = area_->ScreenPointToLocalPoint({100.0f, 40.0f});
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 200.0f, 1e-3f);
  EXPECT_NEAR(local->y, 80.0f, 1e-3f);
  base_->SetAnchoredPosition(*local - base_->AnchorMax() * area_->Size() + area_->Pivot() * area_->Size());
  const Vec3 placed = base_->GetTransform().Position();
  EXPECT_NEAR(placed.x, 100.0f, 1e-3f);
  EXPECT_NEAR(placed.y, 40.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::ui::testing
