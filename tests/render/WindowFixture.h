#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "XvfbDisplay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::testing {

// A 540 x 960 window on a private X server, drawing as fast as it can, with
// sprites read from a folder of the test's own and the bundled font.
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { window_.reset(); }

  // Runs `frames` frames and returns the picture of the last one.
  Image RunAndCapture(int frames);
  // Runs frames until `done` holds, at most `limit` of them; true when it held.
  template <class Condition>
  bool RunUntil(Condition done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine_.Step();
    }
    return done();
  }

  // A solid square PNG under the test's assets folder; returns its relative path.
  std::string MakeSprite(const std::string& name, glm::u8vec4 color, int size = 8);

  // A root overlay canvas with reference resolution 1080 x 1920 (scale 0.5 in 540 x 960).
  GameObject& MakeOverlayCanvas();
  // An element whose pivot sits at `centre` reference pixels from the parent's bottom-left corner.
  ui::RectTransform& MakeElement(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size);

  XvfbDisplay xvfb_;
  Engine engine_;
  std::filesystem::path assets_;
  std::unique_ptr<GameWindow> window_;
};

// The pixel at a screen point (bottom-left origin).
glm::u8vec4 At(const Image& image, Vec2 screen);

// Each channel within `tolerance` of the expected one.
::testing::AssertionResult ColorNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 24);

}  // namespace platform::testing
