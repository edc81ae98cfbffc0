#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "XvfbDisplay.h"
#include "platform/render/gl/Image.h"

namespace platform::testing {
namespace {

const std::string kProgram = TS_TIMBERSTONE_PATH;

std::filesystem::path ScratchFolder(const std::string& name) {
  const auto folder = std::filesystem::path(TS_TEST_BINARY_DIR) / ("boot-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The game's own window on the real boot: frame N written to a PNG.
std::optional<Image> ShotOfFrame(const std::string& name, int frame) {
  const auto folder = ScratchFolder(name);
  const auto shot = folder / "shot.png";
  const std::string command = "'" + kProgram + "' --screenshot '" + shot.string() + "' --frames " +
                              std::to_string(frame) + " --data-dir '" + folder.string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return LoadPng(shot);
}

bool Near(const Image& image, int x, int y, int r, int g, int b) {
  const auto pixel = image.At(x, y);
  return std::abs(pixel.r - r) <= 6 && std::abs(pixel.g - g) <= 6 && std::abs(pixel.b - b) <= 6;
}

// The title's pale ink; the level's sand-coloured sites and pale zone marks, drawn in that band once the level is
// up, have less blue.
int LightPixels(const Image& image, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const auto pixel = image.At(x, y);
      count += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
    }
  }
  return count;
}

class GameBootWindowTest : public ::testing::Test {
 protected:
  XvfbDisplay xvfb;
  void SetUp() override {
    if (!xvfb.Installed()) GTEST_SKIP() << xvfb.Problem();
    ASSERT_TRUE(xvfb.Running()) << xvfb.Problem();
  }
};

TEST_F(GameBootWindowTest, TheFirstFramesShowTheLoadingScreen) {
  const auto image = ShotOfFrame("loading", 2);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  // The green background fills the screen around the title and the bar.
  EXPECT_TRUE(Near(*image, 270, 700, 0x4f, 0x8f, 0x4a));
  EXPECT_TRUE(Near(*image, 40, 200, 0x4f, 0x8f, 0x4a));
  // The title "Timberstone" leaves light ink in its band above the middle.
  EXPECT_GT(LightPixels(*image, 100, 310, 440, 390), 400);
  EXPECT_EQ(LightPixels(*image, 100, 620, 440, 700), 0) << "nothing light below the bar";
}

TEST_F(GameBootWindowTest, TheLoadingScreenGoesOnceTheUiSceneIsUp) {
  const auto image = ShotOfFrame("ui", 90);
  ASSERT_TRUE(image.has_value());
  EXPECT_FALSE(Near(*image, 270, 700, 0x4f, 0x8f, 0x4a)) << "the boot scene is still drawn";
  EXPECT_EQ(LightPixels(*image, 100, 310, 440, 390), 0) << "the title is gone";
}

}  // namespace
}  // namespace platform::testing
