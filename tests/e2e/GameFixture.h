#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/root/Game.h"
#include "platform/core/Log.h"

namespace game::testing {

// A real game on the real assets and a real preference store in a fresh
// folder, stepped headless on the fixed clock.
class GameFixture : public ::testing::Test {
 protected:
  // Beside the test binary: a folder under the system's temporary folder would
  // be shared with, and emptied by, every other build's run of the same test.
  static std::filesystem::path FreshDataFolder(const std::string& name) {
    const auto folder = std::filesystem::path(TS_TEST_BINARY_DIR) / "data" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }

  void StartGame(platform::RuntimeSettings settings = {}) {
    if (settings.userDataFolder.empty()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      settings.userDataFolder = FreshDataFolder(std::string(info->test_suite_name()) + "." + info->name());
    }
    dataFolder = settings.userDataFolder;
    // A test that starts a second game must not leave the first listener behind: it would outlive the fixture.
    if (listener != 0) platform::Log::RemoveListener(std::exchange(listener, 0));
    listener = platform::Log::AddListener([this](const platform::LogEntry& entry) {
      if (entry.level == platform::LogLevel::Error || entry.level == platform::LogLevel::Exception) {
        errors.push_back(entry.message);
      }
    });
    game = std::make_unique<Game>(std::move(settings));
  }

  void TearDown() override {
    game.reset();
    if (listener != 0) platform::Log::RemoveListener(std::exchange(listener, 0));
  }

  platform::Engine& Engine() { return game->GetEngine(); }
  platform::Runtime& GetRuntime() { return game->GetRuntime(); }

  // Steps until `done` holds; the frame count it took, or -1 after `maxFrames`.
  int StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int frame = 0; frame <= maxFrames; ++frame) {
      if (done()) return frame;
      Engine().Step();
    }
    return -1;
  }

  [[nodiscard]] bool IsLoaded(const std::string& path) { return Engine().FindSceneByPath(path) != nullptr; }

  std::unique_ptr<Game> game;
  std::filesystem::path dataFolder;
  std::vector<std::string> errors;
  int listener = 0;
};

}  // namespace game::testing
