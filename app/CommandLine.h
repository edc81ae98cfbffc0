#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace app {

struct CommandLine {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> screenshot;
  // A folder to write a screenshot into at each milestone of level 1 (MilestoneWatcher.h).
  std::optional<std::filesystem::path> milestoneShots;
  // A script of pointer and joystick input to play (docs/input-script.md).
  std::optional<std::filesystem::path> input;
  // Playthroughs of level 1 the player bot makes; none without --autoplay.
  std::optional<std::int64_t> autoplay;
  // The folder of the game's assets (see AssetsFolder.h); found when not given.
  std::optional<std::filesystem::path> assets;
  int width = 540;
  int height = 960;
  bool help = false;
};

// Throws std::invalid_argument with a message fit for the user on bad input.
CommandLine ParseCommandLine(std::span<const char* const> arguments);
std::string Usage();

}  // namespace app
