/*
 * Runs a window as two handlers on the engine's stages, both registered by Impl's constructor. The
 * input handler drains SDL's queue: each event is tried as a window event or console key, then
 * given to Dear ImGui, and left-button mouse events go on to the canvas. The render handler draws
 * the frame, serves the captures due for it, swaps the buffers and waits for the pacer. The stages
 * share canvasPressed, which pairs a press with its release, while captures are matched against
 * framesDrawn. GameWindow itself holds only the pointer to Impl and forwards to it.
 */
#include "platform/render/gl/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/FramePacer.h"
#include "platform/render/gl/CanvasPainter.h"
#include "platform/render/gl/ConsoleView.h"
#include "platform/render/gl/ImGuiLayer.h"
#include "platform/render/gl/LineRenderer.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/TextureCache.h"

namespace platform {

namespace {

// The main camera, else the oldest active one, so a scene without a camera
// marked main still shows.
Camera* ViewingCamera() {
  if (Camera* main = Camera::Main()) return main;
  return InstanceRegistry<Camera>::Oldest([](const Camera& camera) { return camera.IsActiveAndEnabled(); });
}

// A held key keeps sending key-down events; taking only the first stops the console from flipping
// open and shut.
bool OpensConsole(const SDL_KeyboardEvent& key) {
  return key.repeat == 0 && (key.keysym.scancode == SDL_SCANCODE_F1 || key.keysym.scancode == SDL_SCANCODE_GRAVE);
}

// OpenGL returns rows from the bottom up while Image keeps them from the top, so they are copied
// in reverse: with a height of 3, row 0 comes from row 2. It reads the back buffer, whose contents
// are undefined after a swap, so it must run before SwapBuffers. A size without pixels gives an
// empty image and makes no OpenGL call.
Image ReadBackBuffer(glm::ivec2 size) {
  Image image{size.x, size.y, {}};
  if (image.Empty()) return image;
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size.y));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < size.y; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row);
  }
  return image;
}

}  // namespace

struct GameWindow::Impl {
  // A request waiting for its frame; RenderFrame removes it before calling receive, so it is
  // served once.
  struct Capture {
    std::int64_t frame;
    std::function<void(const Image&)> receive;
  };

  // The parameter is moved into the field first, so the later initialisers read this->settings;
  // the bare name would mean the moved-from parameter. An event system or console passed in the
  // settings is used but not owned; otherwise one is made here.
  Impl(Engine& engine, GameWindowSettings settings)
      : engine(engine),
        settings(std::move(settings)),
        window(this->settings.window),
        textures(this->settings.assetsRoot),
        scene(textures),
        imgui(window.Handle(), window.GlContext(), this->settings.assetsRoot, this->settings.font.string()),
        painter(textures, imgui.Fonts()),
        ownEvents(this->settings.events == nullptr ? std::make_unique<ui::EventSystem>(engine) : nullptr),
        events(this->settings.events != nullptr ? *this->settings.events : *ownEvents),
        ownConsole(this->settings.console == nullptr ? std::make_unique<DeveloperConsole>() : nullptr),
        console(this->settings.console != nullptr ? this->settings.console : ownConsole.get()) {
    engine.App().displayRefreshRate = window.DisplayRefreshRate();
    UpdateScreen();
    // The camera is looked up at every call, not stored, so pointer rays follow a change of
    // camera; with no camera there is no ray.
    events.GetRaycaster().SetScreenRay([](Vec2 point) -> std::optional<ui::Ray> {
      const Camera* camera = ViewingCamera();
      if (camera == nullptr) return std::nullopt;
      const Ray ray = camera->ScreenPointToRay(point);
      return ui::Ray{ray.origin, ray.direction};
    });
    inputStage = engine.AddStageHandler(Stage::Input, [this] { PumpEvents(); });
    renderStage = engine.AddStageHandler(Stage::Render, [this] { RenderFrame(); });
  }

  void UpdateScreen() {
    const glm::ivec2 pixels = window.PixelSize();
    ScreenState& screen = engine.Screen();
    // A window without pixels keeps the last good size, so code that divides by the screen's size
    // does not meet a zero.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    if (screen.width == pixels.x && screen.height == pixels.y) return;
    screen.width = pixels.x;
    screen.height = pixels.y;
    screen.safeArea = Vec4(0.0f, 0.0f, static_cast<float>(pixels.x), static_cast<float>(pixels.y));
  }

  // Window coordinates (origin top-left) to screen pixels (origin bottom-left).
  [[nodiscard]] Vec2 ToScreen(int x, int y) const {
    // The half moves the point to the middle of its window unit, and the scale covers high-density
    // displays. With 800x600 units on 1600x1200 pixels the scale is 2, so (0, 0) becomes (1, 1199)
    // and (799, 599) becomes (1599, 1).
    const glm::ivec2 logical = window.LogicalSize();
    const glm::ivec2 pixels = window.PixelSize();
    const Vec2 scale = logical.x > 0 && logical.y > 0 ? Vec2(pixels) / Vec2(logical) : Vec2(1.0f);
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(pixels.y) - (static_cast<float>(y) + 0.5f) * scale.y};
  }

  void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreen(); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // The release may go to another window. Dropping the press on both sides also makes a late
        // release count for nothing in Handle.
        events.Cancel();
        canvasPressed = false;
        break;
      case SDL_WINDOWEVENT_MINIMIZED: engine.SetPaused(true); break;
      case SDL_WINDOWEVENT_RESTORED:
        if (engine.App().paused) engine.SetPaused(false);
        break;
      default: break;
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: engine.RequestQuit(); return;
      case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
      case SDL_KEYDOWN:
        // Console keys are taken before Dear ImGui sees them, so the key press that shows or hides
        // the console does not act inside it as well.
        if (OpensConsole(event.key)) {
          console->ToggleVisible();
          return;
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && console->IsVisible()) {
          console->SetVisible(false);
          return;
        }
        break;
      case SDL_TEXTINPUT:
        // The key that opens the console types nothing into it.
        if (std::strcmp(event.text.text, "`") == 0) return;
        break;
      default: break;
    }
    imgui.ProcessEvent(event);
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        // The canvas follows one press at a time, so a second button-down is ignored until the
        // first is released or cancelled.
        if (event.button.button != SDL_BUTTON_LEFT || canvasPressed) return;
        // Dear ImGui's wish for the mouse blocks only a new press. Moves and the release of a
        // press already begun still reach the canvas, even over the console, so that no press is
        // left hanging.
        if (console->IsVisible() && imgui.WantsMouse()) return;
        canvasPressed = true;
        events.PointerDown(ToScreen(event.button.x, event.button.y));
        return;
      case SDL_MOUSEMOTION:
        if (canvasPressed) events.PointerMove(ToScreen(event.motion.x, event.motion.y));
        return;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !canvasPressed) return;
        canvasPressed = false;
        events.PointerUp(ToScreen(event.button.x, event.button.y));
        return;
      default: return;
    }
  }

  void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
  }

  void DrawFrame() {
    UpdateScreen();
    const glm::ivec2 pixels = window.PixelSize();
    Camera* camera = ViewingCamera();
    scene.Draw(camera, pixels);
    // Taken outside the condition, so the call is made in every frame, even in builds or scenes
    // where the rays are not drawn.
    const std::vector<DebugRay> rays = Log::TakeRays();
    if (engine.App().isDevelopmentBuild && camera != nullptr) lines.Draw(rays, camera->ClipFromWorldMatrix());

    imgui.BeginFrame();
    const std::vector<ui::DrawCanvas> canvases = ui::CollectCanvasDrawList(engine);
    // The background list lies behind all of Dear ImGui's windows, which keeps the console above
    // the canvases. Painting must stay between BeginFrame and EndFrame, because the list belongs
    // to the current frame.
    painter.Paint(*ImGui::GetBackgroundDrawList(), canvases, camera, {Vec2(pixels), imgui.PixelsPerPoint()});
    consoleView.Draw(*console);
    imgui.EndFrame();

    const gl::SceneStats& drawn = scene.LastStats();
    // Starts the element count at zero each frame; the loop below then adds up the elements of all
    // canvases.
    stats = {drawn.drawCalls, drawn.instances, drawn.culled, drawn.shadows, 0};
    for (const ui::DrawCanvas& canvas : canvases) stats.canvasElements += static_cast<int>(canvas.elements.size());
  }

  void RenderFrame() {
    DrawFrame();
    // Counted after drawing and before the captures are matched, so the first picture is frame 1.
    ++framesDrawn;
    std::vector<Capture> due;
    // Due captures are moved out of the list before any callback runs, so a callback may call
    // CaptureFrame, which appends to that list.
    std::erase_if(captures, [&](Capture& capture) {
      if (capture.frame != framesDrawn) return false;
      due.push_back(std::move(capture));
      return true;
    });
    if (!due.empty()) {
      // One read-back serves every capture due in this frame, as reading pixels makes the CPU wait
      // for the GPU.
      const Image image = ReadBackBuffer(window.PixelSize());
      for (const Capture& capture : due) capture.receive(image);
    }
    window.SwapBuffers();
    if (settings.paceFrames) {
      const AppState& app = engine.App();
      // A target rate of zero or less means the display's own rate: with a target of 0 on a 60 Hz
      // display the pacer is given 60.
      pacer.Wait(app.targetFrameRate > 0 ? app.targetFrameRate : app.displayRefreshRate);
    }
  }

  Engine& engine;
  GameWindowSettings settings;
  // Declared before the members that create OpenGL objects: the context comes from the window, so
  // it must be built before them and destroyed after them.
  Window window;
  gl::TextureCache textures;
  gl::SceneRenderer scene;
  gl::LineRenderer lines;
  gl::ImGuiLayer imgui;
  gl::CanvasPainter painter;
  gl::ConsoleView consoleView;
  std::unique_ptr<ui::EventSystem> ownEvents;
  // Refers either to *ownEvents or to the system given in the settings, which then has to outlive
  // this window.
  ui::EventSystem& events;
  std::unique_ptr<DeveloperConsole> ownConsole;
  DeveloperConsole* console;
  FramePacer pacer;
  std::vector<Capture> captures;
  std::int64_t framesDrawn = 0;
  bool canvasPressed = false;
  RenderStats stats;
  // The subscriptions come last so that they are destroyed first, while everything their handlers
  // use through this still exists.
  Subscription inputStage;
  Subscription renderStage;
};

GameWindow::GameWindow(Engine& engine, GameWindowSettings settings)
    : impl_(std::make_unique<Impl>(engine, std::move(settings))) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
GameWindow::~GameWindow() = default;

ui::EventSystem& GameWindow::Events() { return impl_->events; }
DeveloperConsole& GameWindow::Console() { return *impl_->console; }
Window& GameWindow::GetWindow() { return impl_->window; }
std::int64_t GameWindow::FramesDrawn() const { return impl_->framesDrawn; }
const RenderStats& GameWindow::LastStats() const { return impl_->stats; }

std::string GameWindow::VideoDriver() const {
  // SDL returns null when no video driver has been started, and a std::string must not be built
  // from null.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr ? driver : "";
}

// The frame must be later than FramesDrawn(), since RenderFrame looks for an exact match after
// counting up.
void GameWindow::CaptureFrame(std::int64_t frame, std::function<void(const Image&)> receive) {
  impl_->captures.push_back({frame, std::move(receive)});
}

void GameWindow::SaveFrame(std::int64_t frame, std::filesystem::path path, std::function<void(bool)> written) {
  CaptureFrame(frame, [path = std::move(path), written = std::move(written)](const Image& image) {
    const bool ok = WritePng(path, image);
    if (!ok) Log::Error("Cannot write the screenshot " + path.string());
    if (written) written(ok);
  });
}

// The engine is asked to quit after the callback and also when writing failed, so a run made for
// one screenshot ends either way.
void GameWindow::ScreenshotFrame(std::int64_t frame, std::filesystem::path path, std::function<void(bool)> written) {
  Engine* engine = &impl_->engine;
  SaveFrame(frame, std::move(path), [engine, written = std::move(written)](bool ok) {
    if (written) written(ok);
    engine->RequestQuit();
  });
}

}  // namespace platform
