#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXTags.h"
#include "game/root/Game.h"
#include "game/services/CraftResourcesService.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/Image.h"
#include "tests/render/XvfbDisplay.h"

namespace game::testing {
namespace {

// The cut logs' light tan as lit by the sun: redder and lighter than the
// trunks and stumps, yellower than the building sites' sand.
bool IsLog(glm::u8vec4 pixel) {
  return pixel.r > 170 && pixel.r > pixel.g + 30 && pixel.g > pixel.b + 35 && pixel.g > 105 && pixel.b < 120;
}

int Count(const platform::Image& image, bool (*test)(glm::u8vec4)) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += test(image.At(x, y)) ? 1 : 0;
  }
  return count;
}

// The real game in a 540 x 960 window on a private X server; the scripted
// joystick takes the player to the first tree with a full backpack, so the
// logs it throws out stay on the ground.
class GatheringWindowTest : public ::testing::Test {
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
    script_.reset();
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

  platform::Image Capture(int frames, const std::string& name) {
    platform::Image captured;
    window_->CaptureFrame(window_->FramesDrawn() + frames,
                          [&captured](const platform::Image& image) { captured = image; });
    game_->GetEngine().RunFrames(frames);
    // Kept beside the test binary, to look at when a check fails.
    platform::WritePng(std::filesystem::path(TS_TEST_BINARY_DIR) / (name + ".png"), captured);
    return captured;
  }

  platform::testing::XvfbDisplay xvfb_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<platform::GameWindow> window_;
  std::unique_ptr<InputScriptPlayer> script_;
};

TEST_F(GatheringWindowTest, ChoppingATreeLeavesItsLogsOnTheGroundBesideIt) {
  LoadLevel();
  auto* wallet = brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>();
  ASSERT_NE(wallet, nullptr);
  wallet->AddResource(BXTags::Resource__Wood, 10);  // the backpack's capacity: nothing more is taken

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
  EXPECT_EQ(wallet->GetResourceCount(BXTags::Resource__Wood), 10) << "a full backpack takes none";
}

}  // namespace
}  // namespace game::testing
