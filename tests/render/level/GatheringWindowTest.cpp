#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/render/LevelWindowFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"

namespace game::testing {
namespace {

// The cut logs' light tan as lit by the sun: redder and lighter than the
// trunks and stumps, yellower than the building sites' sand.
bool IsLog(glm::u8vec4 pixel) {
  return pixel.r > 170 && pixel.r > pixel.g + 30 && pixel.g > pixel.b + 35 && pixel.g > 105 && pixel.b < 120;
}

// Below the HUD's counters and the task popup, whose wood icons are logs too.
constexpr int kBelowTheHud = 300;

int Count(const platform::Image& image, bool (*test)(glm::u8vec4)) {
  int count = 0;
  for (int y = kBelowTheHud; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += test(image.At(x, y)) ? 1 : 0;
  }
  return count;
}

// The scripted joystick takes the player to the first tree with a full
// backpack, so the logs it throws out stay on the ground.
class GatheringWindowTest : public LevelWindowFixture {
 protected:
  void TearDown() override {
    script_.reset();
    LevelWindowFixture::TearDown();
  }

  std::unique_ptr<InputScriptPlayer> script_;
};

TEST_F(GatheringWindowTest, ChoppingATreeLeavesItsLogsOnTheGroundBesideIt) {
  LoadLevel();
  auto* wallet = brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>();
  ASSERT_NE(wallet, nullptr);
  wallet->AddResource(BXTags::Resource_Wood, 10);  // the backpack's capacity: nothing more is taken

  script_ = std::make_unique<InputScriptPlayer>(game_->GetEngine(), game_->GetRuntime().Events(),
                                                ParseInputScript("joystick 0 1 26\njoystick -1 0 70\n", "gather"));
  for (int frame = 0; frame < 200 && !script_->Finished(); ++frame) game_->GetEngine().Step();
  ASSERT_TRUE(script_->Finished());
  const platform::Image before = Capture(1, "GatheringBeforeHits");
  EXPECT_LT(Count(before, IsLog), 30) << "no logs before the first swing";

  // Admitted 0.3 s after stopping, the first hit 0.5 s into the swing, one every 0.8 s:
  // three hits within 3 s, each log landed 0.3 s after its hit.
  const platform::Image after = Capture(192, "GatheringAfterHits");
  EXPECT_GT(Count(after, IsLog), Count(before, IsLog) + 150) << "the thrown logs lie on the ground";
  EXPECT_EQ(wallet->GetResourceCount(BXTags::Resource_Wood), 10) << "a full backpack takes none";
}

}  // namespace
}  // namespace game::testing
