#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui::testing {

// An engine with a screen of a chosen size and helpers to build canvas trees.
class UiFixture : public ::testing::Test {
 protected:
  void SetScreen(int width, int height) {
    ScreenState& screen = engine_.Screen();
    screen.width = width;
    screen.height = height;
    screen.safeArea = Vec4(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  }

  // A root overlay canvas whose scale factor is 1 whatever the screen.
  Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject& object = engine_.CreateGameObject(name);
    object.AddBehaviour<RectTransform>();
    Canvas& canvas = object.AddBehaviour<Canvas>();
    canvas.SetScaleMode(ScaleMode::ConstantPixelSize);
    canvas.SetSortOrder(sortOrder);
    return canvas;
  }

  // An element under `parent`, at `anchoredPosition` with `size`, anchors and pivot centred.
  RectTransform& MakeElement(const std::string& name, GameObject& parent, Vec2 anchoredPosition = Vec2(0.0f),
                             Vec2 size = Vec2(100.0f)) {
    GameObject& object = engine_.CreateGameObject(name, parent);
    auto& rect = object.AddBehaviour<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  void Layout() { UpdateCanvasLayout(engine_); }

  Engine engine_;
};

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace platform::ui::testing
