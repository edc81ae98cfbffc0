#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The game's window as a program sees it when the window layer is loaded at
// run time (OpenGameWindow); the layer's GameWindow is the whole of it.
class IGameWindow {
 public:
  virtual ~IGameWindow() = default;

  // The name of the video driver showing the window ("x11", "wayland",
  // "offscreen", ...).
  [[nodiscard]] virtual std::string VideoDriver() const = 0;
  // Writes frame `frame` to a PNG file and then asks the engine to quit;
  // `written` learns whether the file could be written.
  virtual void ScreenshotFrame(std::int64_t frame, std::filesystem::path path,
                               std::function<void(bool)> written = {}) = 0;
  // Writes frame `frame` to a PNG file and goes on; `written` learns whether
  // the file could be written.
  virtual void SaveFrame(std::int64_t frame, std::filesystem::path path, std::function<void(bool)> written = {}) = 0;
  [[nodiscard]] virtual std::int64_t FramesDrawn() const = 0;
};

}  // namespace platform
