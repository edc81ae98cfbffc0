#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/root/Game.h"
#include "platform/assets/AssetStore.h"

namespace bench {

inline constexpr const char* kLevelScene = "scenes/Levels/Level 1.json";

// A benchmark's fresh user data folder and quiet log, both put back when it
// ends, however it ends.
class QuietRun {
 public:
  explicit QuietRun(const std::string& name);
  ~QuietRun();
  QuietRun(const QuietRun&) = delete;
  QuietRun& operator=(const QuietRun&) = delete;

  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The game on the fixed clock over the data folder, not stepped yet: a window
// or the player bot can be plugged in before its first frame.
[[nodiscard]] std::unique_ptr<game::Game> StartGame(
    const std::filesystem::path& folder, const std::filesystem::path& assets = platform::AssetStore::DefaultRoot());

// Steps the game until its level flow has made level 1 the active scene; the
// level, or null when it did not within `maxFrames`.
platform::Scene* StepToLevel(game::Game& game, int maxFrames = 900);

// StartGame and StepToLevel: the game with level 1 active, or null.
[[nodiscard]] std::unique_ptr<game::Game> BootToLevel(
    const std::filesystem::path& folder, platform::Scene*& level,
    const std::filesystem::path& assets = platform::AssetStore::DefaultRoot());

}  // namespace bench
