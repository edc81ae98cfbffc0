#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/render/gl/Image.h"
#include "platform/render/gl/Window.h"
#include "platform/render/window/IGameWindow.h"
#include "platform/render/window/WindowSettings.h"
#include "platform/services/DeveloperConsole.h"
#include "platform/ui/EventSystem.h"

namespace platform {

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int culled = 0;
  int shadows = 0;
  int canvasElements = 0;
};

// The engine in a window: opens it, and plugs into the engine's frame. In
// the input stage SDL's events go to the canvas's pointer routing (one
// pointer, the mouse or a finger; a lost focus cancels its press), to the
// developer console (F1 or the backquote key opens it), and the window's
// size to the screen state (the safe area is the whole window). In the render
// stage the scene is drawn through the main camera, then the debug rays
// (development builds), the canvases and the console, and the frame is shown.
// Destroy it before the engine.
class GameWindow : public IGameWindow {
 public:
  GameWindow(Engine& engine, GameWindowSettings settings = {});
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  [[nodiscard]] ui::EventSystem& Events();
  [[nodiscard]] DeveloperConsole& Console();
  [[nodiscard]] Window& GetWindow();

  // Hands the picture of frame `frame` (counted from 1 by this window) to
  // `receive` after it is drawn and before it is shown.
  void CaptureFrame(std::int64_t frame, std::function<void(const Image&)> receive);
  // Writes frame `frame` to a PNG file and then asks the engine to quit;
  // `written` learns whether the file could be written.
  void ScreenshotFrame(std::int64_t frame, std::filesystem::path path, std::function<void(bool)> written = {}) override;
  // Writes frame `frame` to a PNG file and goes on; `written` learns whether
  // the file could be written.
  void SaveFrame(std::int64_t frame, std::filesystem::path path, std::function<void(bool)> written = {}) override;
  [[nodiscard]] std::int64_t FramesDrawn() const override;
  [[nodiscard]] std::string VideoDriver() const override;
  [[nodiscard]] const RenderStats& LastStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
