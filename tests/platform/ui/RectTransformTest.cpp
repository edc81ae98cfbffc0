#include <gtest/gtest.h>

#include "UiFixture.h"

namespace platform::ui::testing {
namespace {

class RectTransformTest : public UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1080, 1920);
    canvas_ = &MakeCanvas("Canvas");
    Layout();
  }
  GameObject& CanvasObject() { return canvas_->GetGameObject(); }

  Canvas* canvas_ = nullptr;
};

TEST_F(RectTransformTest, RootOverlayCanvasCoversTheScreen) {
  ExpectRect(canvas_->Rect()->WorldRect(), {0.0f, 0.0f, 1080.0f, 1920.0f});
}

TEST_F(RectTransformTest, CentredElementSitsAtTheScreenCentre) {
  RectTransform& rect = MakeElement("Box", CanvasObject(), Vec2(10.0f, -20.0f), Vec2(200.0f, 100.0f));
  ExpectRect(rect.WorldRect(), {540.0f + 10.0f - 100.0f, 960.0f - 20.0f - 50.0f, 200.0f, 100.0f});
}

}  // namespace
}  // namespace platform::ui::testing
