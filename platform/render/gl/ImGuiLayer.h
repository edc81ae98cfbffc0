#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/gl/FontLibrary.h"

union SDL_Event;
struct SDL_Window;

namespace platform::gl {

// Dear ImGui's context with its SDL and OpenGL 3 back ends, bound to one
// window: frames begin and end here, and its draw lists go to the screen.
class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, void* glContext, const std::filesystem::path& assetsRoot, std::string defaultFont);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void ProcessEvent(const SDL_Event& event);
  void BeginFrame();
  void EndFrame();

  // Dear ImGui's own windows (the console) are under the mouse or want the keys.
  [[nodiscard]] bool WantsMouse() const;
  [[nodiscard]] bool WantsKeyboard() const;
  // Pixels of the drawable per unit of Dear ImGui's coordinates.
  [[nodiscard]] float PixelsPerPoint() const;
  [[nodiscard]] FontLibrary& Fonts() { return *fonts_; }

 private:
  std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace platform::gl
