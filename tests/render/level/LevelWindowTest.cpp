#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelWindowFixture.h"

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

// Level 1 as the level flow loads it once the UI is up.
class LevelWindowTest : public LevelWindowFixture {};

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
