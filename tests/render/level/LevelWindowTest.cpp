/*
 * Loads level one in a real window and judges the picture by the share of pixels of a given colour
 * within fixed boxes, rather than against a stored image.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/render/LevelWindowFixture.h"
#include "tests/render/GamePicture.h"

namespace game::testing {
namespace {

// Level 1 as the level flow loads it once the UI is up.
class LevelWindowTest : public LevelWindowFixture {};

TEST_F(LevelWindowTest, LevelOneShowsTheGroundThePlateauBeyondAndThePlayerInTheMiddle) {
  LoadLevel();
  // Thirty frames run before the picture is judged. The boxes below are in pixels of a 540 x 960
  // picture, hence the fatal size checks first.
  const platform::Image image = Capture(30);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_GT(Share(image, {40, 820, 500, 940}, IsGrass), 0.6) << "the ground fills the bottom of the screen";
  EXPECT_GT(Share(image, {40, 40, 500, 300}, IsCliff), 0.05) << "the plateau's cliff shows towards the top";
  EXPECT_GT(Share(image, {40, 40, 500, 300}, IsGrass), 0.05) << "and so do grass on the plateau and beside it";
  EXPECT_GT(Share(image, {220, 400, 320, 560}, IsShirt), 0.01) << "the player's blue body is in the middle";
  EXPECT_EQ(Share(image, {40, 600, 500, 800}, IsShirt), 0.0) << "and nowhere else";
}

}  // namespace
}  // namespace game::testing
