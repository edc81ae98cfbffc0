#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/root/Game.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/Image.h"
#include "tests/render/XvfbDisplay.h"

namespace game::testing {
namespace {

// Flat colours of the level as lit by its sun: told apart by their hue, not by exact values.
bool IsGrass(glm::u8vec4 pixel) { return pixel.g > pixel.r + 25 && pixel.g > pixel.b + 50; }
bool IsCliff(glm::u8vec4 pixel) {
  return pixel.r > pixel.b + 15 && pixel.g > pixel.b + 5 && pixel.r < pixel.g + 40 && pixel.g < pixel.r;
}

bool IsShirt(glm::u8vec4 pixel) { return pixel.b > pixel.r + 60 && pixel.b > pixel.g + 20; }

// The share of pixels in the rectangle (rows from the top) that pass `test`.
double Share(const platform::Image& image, int left, int top, int right, int bottom,
             const std::function<bool(glm::u8vec4)>& test) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += test(image.At(x, y)) ? 1 : 0;
  }
  return static_cast<double>(count) / static_cast<double>((right - left) * (bottom - top));
}

// The real game in a 540 x 960 window on a private X server, booted to its
// level, which its level flow loads once the UI is up.
class LevelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.Installed()) GTEST_SKIP() << xvfb_.Problem();
    ASSERT_TRUE(xvfb_.Running()) << xvfb_.Problem();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    platform::RuntimeSettings settings;
    settings.userDataFolder = std::filesystem::path(TS_TEST_BINARY_DIR) / (std::string("data-") + test->name());
    std::filesystem::remove_all(settings.userDataFolder);
    std::filesystem::create_directories(settings.userDataFolder);
    game_ = std::make_unique<Game>(std::move(settings));
    platform::GameWindowSettings window;
    window.window.vsync = false;
    window.paceFrames = false;
    window.assetsRoot = game_->GetRuntime().Settings().assetsRoot;
    window.console = &game_->GetRuntime().Console();
    window.events = &game_->GetRuntime().Events();
    window_ = std::make_unique<platform::GameWindow>(game_->GetEngine(), window);
  }

  void TearDown() override {
    if (game_) game_->GetEngine().DestroyEverything();
    window_.reset();
    game_.reset();
  }

  void LoadLevel() {
    platform::Engine& engine = game_->GetEngine();
    auto levelUp = [&engine] {
      const platform::Scene* level = engine.FindSceneByPath("scenes/Levels/Level 1.json");
      return level != nullptr && engine.ActiveScene() == level;
    };
    for (int frame = 0; frame < 600 && !levelUp(); ++frame) engine.Step();
    ASSERT_TRUE(levelUp()) << "the level flow did not load level 1";
  }

  platform::Image Capture(int frames) {
    platform::Image captured;
    window_->CaptureFrame(window_->FramesDrawn() + frames,
                          [&captured](const platform::Image& image) { captured = image; });
    game_->GetEngine().RunFrames(frames);
    // Kept beside the test binary, to look at when a check fails.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    platform::WritePng(std::filesystem::path(TS_TEST_BINARY_DIR) / (std::string(test->name()) + ".png"), captured);
    return captured;
  }

  platform::testing::XvfbDisplay xvfb_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<platform::GameWindow> window_;
};

TEST_F(LevelWindowTest, LevelOneShowsTheGroundThePlateauBeyondAndThePlayerInTheMiddle) {
  LoadLevel();
  const platform::Image image = Capture(30);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_GT(Share(image, 40, 820, 500, 940, IsGrass), 0.6) << "the ground fills the bottom of the screen";
  EXPECT_GT(Share(image, 40, 40, 500, 300, IsCliff), 0.05) << "the plateau's cliff shows towards the top";
  EXPECT_GT(Share(image, 40, 40, 500, 300, IsGrass), 0.05) << "and so do grass on the plateau and beside it";
  EXPECT_GT(Share(image, 220, 400, 320, 560, IsShirt), 0.01) << "the player's blue body is in the middle";
  EXPECT_EQ(Share(image, 40, 600, 500, 800, IsShirt), 0.0) << "and nowhere else";
}

}  // namespace
}  // namespace game::testing
