#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "game/root/Game.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/Image.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/render/XvfbDisplay.h"

namespace game::testing {

// The real game in a 540 x 960 window on a private X server, its user data in
// a fresh folder beside the test binary; each test starts it with LoadLevel.
class LevelWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.Installed()) GTEST_SKIP() << xvfb_.Problem();
    ASSERT_TRUE(xvfb_.Running()) << xvfb_.Problem();
  }

  void TearDown() override {
    if (game_) game_->GetEngine().DestroyEverything();
    window_.reset();
    game_.reset();
  }

  // Starts the game on a store holding `saved` (key and count) and steps until
  // the level flow has made level 1 the active scene.
  void LoadLevel(std::initializer_list<std::pair<const char*, int>> saved = {}) {
    platform::RuntimeSettings settings;
    settings.userDataFolder = std::filesystem::path(TS_TEST_BINARY_DIR) / ("data-" + TestName());
    std::filesystem::remove_all(settings.userDataFolder);
    std::filesystem::create_directories(settings.userDataFolder);
    {
      platform::PreferenceStore store(settings.userDataFolder / platform::PreferenceStore::kFileName);
      for (const auto& [key, count] : saved) store.SetInt(key, count);
    }
    game_ = std::make_unique<Game>(std::move(settings));
    platform::GameWindowSettings window;
    window.window.vsync = false;
    window.paceFrames = false;
    window.assetsRoot = game_->GetRuntime().Settings().assetsRoot;
    window.console = &game_->GetRuntime().Console();
    window.events = &game_->GetRuntime().Events();
    window_ = std::make_unique<platform::GameWindow>(game_->GetEngine(), window);

    platform::Engine& engine = game_->GetEngine();
    auto levelUp = [&engine] {
      const platform::Scene* level = engine.FindSceneByPath("scenes/Levels/Level 1.json");
      return level != nullptr && engine.ActiveScene() == level;
    };
    for (int frame = 0; frame < 600 && !levelUp(); ++frame) engine.Step();
    ASSERT_TRUE(levelUp()) << "the level flow did not load level 1";
  }

  // The window's picture `frames` frames from now, kept beside the test binary
  // as `name`.png (the test's name by default), to look at when a check fails.
  platform::Image Capture(int frames, std::string name = {}) {
    platform::Image captured;
    window_->CaptureFrame(window_->FramesDrawn() + frames,
                          [&captured](const platform::Image& image) { captured = image; });
    game_->GetEngine().RunFrames(frames);
    if (name.empty()) name = TestName();
    platform::WritePng(std::filesystem::path(TS_TEST_BINARY_DIR) / (name + ".png"), captured);
    return captured;
  }

  [[nodiscard]] static std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  platform::testing::XvfbDisplay xvfb_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<platform::GameWindow> window_;
};

}  // namespace game::testing
