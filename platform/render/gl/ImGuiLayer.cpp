/*
 * Wraps one Dear ImGui context and its two back ends. Events are fed in first, then BeginFrame
 * opens a frame, others add draw commands, and EndFrame turns them into OpenGL calls.
 */
#include "platform/render/gl/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <stdexcept>

namespace platform::gl {

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext, const std::filesystem::path& assetsRoot,
                       std::string defaultFont) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of Dear ImGui's own state is kept between runs.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  fonts_ = std::make_unique<FontLibrary>(assetsRoot, std::move(defaultFont));
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    throw std::runtime_error("Cannot start Dear ImGui's back ends");
  }
}

ImGuiLayer::~ImGuiLayer() {
  // The back ends keep their state in the context, so they shut down while it still exists.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  fonts_.reset();
  ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::BeginFrame() {
  // Baking happens before NewFrame because the atlas must not change during a frame; the texture
  // is then rebuilt to match the new glyphs.
  if (fonts_->BakePending()) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Two frames inside one tick of the clock would read a zero frame time.
  ImGuiIO& io = ImGui::GetIO();
  // Must stand between the SDL back end, which sets the frame time, and NewFrame, which reads it.
  io.DeltaTime = std::max(io.DeltaTime, 1e-4f);
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::WantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::WantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

float ImGuiLayer::PixelsPerPoint() const {
  const ImGuiIO& io = ImGui::GetIO();
  // Gives 2 when 600 units cover 1200 pixels; a scale of zero falls back to 1.
  return io.DisplayFramebufferScale.y > 0.0f ? io.DisplayFramebufferScale.y : 1.0f;
}

}  // namespace platform::gl
