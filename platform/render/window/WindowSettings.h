#pragma once

#include <filesystem>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/services/DeveloperConsole.h"
#include "platform/ui/EventSystem.h"

namespace platform {

struct WindowSettings {
  std::string title = "Timberstone";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool vsync = true;
};

struct GameWindowSettings {
  WindowSettings window;
  // Sprites, textures and fonts are read from here.
  std::filesystem::path assetsRoot = AssetStore::DefaultRoot();
  std::filesystem::path font = "fonts/DejaVuSans.ttf";
  // Sleep out each frame to the application's target frame rate (or the
  // display's refresh rate when it sets none).
  bool paceFrames = true;
  // The console drawn over the game; the window makes one of its own when none is given.
  DeveloperConsole* console = nullptr;
  // The pointer routing the window feeds; the window makes one of its own when none is given.
  ui::EventSystem* events = nullptr;
};

}  // namespace platform
