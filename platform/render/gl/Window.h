#pragma once

#include <memory>
#include <string>

#include "platform/core/MathTypes.h"
#include "platform/render/window/WindowSettings.h"

struct SDL_Window;

namespace platform {

// An SDL window with an OpenGL 3.3 core context made current on this thread.
// Throws std::runtime_error with SDL's reason when either cannot be made.
class Window {
 public:
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  [[nodiscard]] SDL_Window* Handle() const { return window_; }
  [[nodiscard]] void* GlContext() const { return context_; }
  // Size of the drawable area in pixels.
  [[nodiscard]] glm::ivec2 PixelSize() const;
  // Size in window coordinates, which mouse events use.
  [[nodiscard]] glm::ivec2 LogicalSize() const;
  void SetSize(int width, int height);
  [[nodiscard]] bool VsyncEnabled() const { return vsync_; }
  // Refresh rate of the display the window is on; 60 when unknown.
  [[nodiscard]] int DisplayRefreshRate() const;
  void SwapBuffers();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace platform
