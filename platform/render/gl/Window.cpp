/*
 * Opens an SDL window with its GL context and answers questions about its size and display. The
 * constructor goes from video subsystem to window to context, and the destructor undoes these in
 * reverse.
 */
#include "platform/render/gl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace platform {

namespace {
// SDL keeps its latest error as shared state, so the text is read right when the exception is
// built.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its DRI driver when SDL closes the X display, and the driver's
// global state, still allocated, then looks leaked to LeakSanitizer, which runs
// before library destructors. No suppression can name the driver once it is
// unmapped, so sanitizer builds keep it loaded for the life of the process.
void KeepGlDriverLoaded() {
  // Walks the loaded modules; returning 0 keeps the walk going. RTLD_NOLOAD loads nothing new, it
  // only finds a module already present, and RTLD_NODELETE then pins it.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (name.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void KeepGlDriverLoaded() {}
#endif
}  // namespace

Window::Window(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot start SDL video");
  // SDL reads these attributes when it makes the window and context, so they have to be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  // A constructor that throws gets no destructor call, so each failure undoes the earlier steps by
  // hand.
  if (window_ == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("Cannot open the window");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("Cannot make an OpenGL 3.3 core context");
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Has to follow context creation, as the driver must already be loaded to be found.
  KeepGlDriverLoaded();
  // Records what was granted, not what was asked: a refused swap interval leaves vsync_ false.
  vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::PixelSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::LogicalSize() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

int Window::DisplayRefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a rate of 0 when it does not know it, so that counts as a failure like the other
  // two.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
