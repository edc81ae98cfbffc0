#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/render/window/IGameWindow.h"
#include "platform/render/window/WindowSettings.h"

namespace platform {

// What the window layer offers, found through the one C function it exports
// under this name (a C name, so that it can be looked up).
struct WindowLayerEntry {
  std::unique_ptr<IGameWindow> (*open)(Engine& engine, GameWindowSettings settings);
};
inline constexpr const char* kWindowLayerEntryName = "TimberstoneWindowLayer";
using WindowLayerEntryFunction = const WindowLayerEntry* (*)();

class WindowLayerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens the game's window through the window layer at `layer`, a module
// holding the window and everything it draws with (SDL, OpenGL, Dear ImGui).
// Those libraries are many and costly to load, and a headless run needs none
// of them, so they are loaded here, the first time a window is made, and stay
// loaded for the rest of the run. Throws WindowLayerError naming the module
// when it cannot be loaded or is not a window layer, and std::runtime_error
// when the window cannot be made. Destroy the window before the engine.
[[nodiscard]] std::unique_ptr<IGameWindow> OpenGameWindow(const std::filesystem::path& layer, Engine& engine,
                                                          GameWindowSettings settings);

}  // namespace platform
