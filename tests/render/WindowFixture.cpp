/*
 * Opens a real game window on the private X server for each test and offers helpers to fill and
 * photograph it. SetUp needs the display running before it creates the window, and empties the
 * test's assets folder so that nothing from an earlier run is left. The helpers build objects in
 * the shared engine, which tests then step to get them drawn.
 */
#include "WindowFixture.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/ui/Canvas.h"

namespace platform::testing {

void WindowFixture::SetUp() {
  // A machine without Xvfb skips the test, while an Xvfb that is installed but does not start
  // fails it.
  if (!xvfb_.Installed()) GTEST_SKIP() << xvfb_.Problem();
  ASSERT_TRUE(xvfb_.Running()) << xvfb_.Problem();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  assets_ = std::filesystem::path(TS_TEST_BINARY_DIR) /
            (std::string("assets-") + test->test_suite_name() + "-" + test->name());
  std::filesystem::remove_all(assets_);
  std::filesystem::create_directories(assets_);

  GameWindowSettings settings;
  settings.window.title = "render test";
  settings.window.vsync = false;
  settings.paceFrames = false;
  settings.assetsRoot = assets_;
  settings.font = std::filesystem::path(TS_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf";
  window_ = std::make_unique<GameWindow>(engine_, settings);
}

Image WindowFixture::RunAndCapture(int frames) {
  Image captured;
  // The target is an absolute frame number: with 10 frames drawn and `frames` 1 it is 11, the last
  // one of the run below. It has to be requested before those frames run.
  window_->CaptureFrame(window_->FramesDrawn() + frames, [&captured](const Image& image) { captured = image; });
  engine_.RunFrames(frames);
  return captured;
}

std::string WindowFixture::MakeSprite(const std::string& name, glm::u8vec4 color, int size) {
  Image image{size, size, {}};
  for (int i = 0; i < size * size; ++i) image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
  const std::string relative = "sprites/" + name + ".png";
  std::filesystem::create_directories(assets_ / "sprites");
  EXPECT_TRUE(WritePng(assets_ / relative, image));
  return relative;
}

GameObject& WindowFixture::MakeOverlayCanvas() {
  GameObject& object = engine_.CreateGameObject("Canvas");
  object.AddBehaviour<ui::RectTransform>();
  auto& canvas = object.AddBehaviour<ui::Canvas>();
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  return object;
}

ui::RectTransform& WindowFixture::MakeElement(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
  GameObject& object = engine_.CreateGameObject(name, parent);
  auto& rect = object.AddBehaviour<ui::RectTransform>();
  rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(centre);
  return rect;
}

glm::u8vec4 At(const Image& image, Vec2 screen) {
  const int x = static_cast<int>(std::floor(screen.x));
  // Picture rows count from the top: at height 960, screen y 0.5 is row 959 and y 959.5 is row 0.
  const int y = image.height - 1 - static_cast<int>(std::floor(screen.y));
  return image.At(x, y);
}

::testing::AssertionResult ColorNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance) {
  // Only red, green and blue are compared; a difference in alpha passes.
  for (int channel = 0; channel < 3; ++channel) {
    if (std::abs(int(actual[channel]) - int(expected[channel])) > tolerance) {
      return ::testing::AssertionFailure()
             << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") is not near ("
             << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace platform::testing
