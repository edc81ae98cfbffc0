#pragma once

#include <string>

#include "platform/core/MathTypes.h"

namespace platform {

// What the application knows of itself and its device.
struct AppState {
  std::string version = "0.1.0";
  std::string bundleVersionCode = "1";
  bool isDevelopmentBuild = TS_DEVELOPMENT_BUILD != 0;
  bool isEditor = false;
  // Frames per second the main loop aims for; -1 leaves it to the display.
  int targetFrameRate = -1;
  bool keepScreenAwake = false;
  int displayRefreshRate = 60;
  bool online = true;
  bool paused = false;
};

// The screen in pixels, bottom-left origin.
struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
  // x, y, width, height of the part of the screen not covered by notches.
  Vec4 safeArea{0.0f, 0.0f, 540.0f, 960.0f};
};

}  // namespace platform
