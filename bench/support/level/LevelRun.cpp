/*
 * Sets up and boots the game for a benchmark. QuietRun provides an empty data folder and turns the
 * log's echo off, StartGame builds the game over that folder, and StepToLevel runs frames until
 * the level is active. BootToLevel chains the last two. The folder is deleted with its QuietRun,
 * so that object should outlive the game using it.
 */
#include "bench/support/level/LevelRun.h"

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bench {

// The process id keeps two builds benchmarked side by side out of each other's folder.
QuietRun::QuietRun(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
  // Clears what an earlier process with the same id may have left, so that the game starts without
  // saved progress.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  platform::Log::SetEcho(false);
}

QuietRun::~QuietRun() {
  std::filesystem::remove_all(folder_);
  platform::Log::SetEcho(true);
}

std::unique_ptr<game::Game> StartGame(const std::filesystem::path& folder, const std::filesystem::path& assets) {
  platform::RuntimeSettings settings;
  settings.userDataFolder = folder;
  settings.assetsRoot = assets;
  return std::make_unique<game::Game>(settings);
}

platform::Scene* StepToLevel(game::Game& game, int maxFrames) {
  platform::Engine& engine = game.GetEngine();
  for (int frame = 0; frame < maxFrames; ++frame) {
    platform::Scene* level = engine.FindSceneByPath(kLevelScene);
    // Being loaded is not enough: the level must also be the active scene. Checking before the
    // step means that no further frame runs once it is.
    if (level != nullptr && engine.ActiveScene() == level) return level;
    engine.Step();
  }
  return nullptr;
}

std::unique_ptr<game::Game> BootToLevel(const std::filesystem::path& folder, platform::Scene*& level,
                                        const std::filesystem::path& assets) {
  auto game = StartGame(folder, assets);
  level = StepToLevel(*game);
  // The move is needed because a local inside a conditional expression is not moved implicitly. On
  // failure the game is destroyed here and level is null.
  return level != nullptr ? std::move(game) : nullptr;
}

}  // namespace bench
