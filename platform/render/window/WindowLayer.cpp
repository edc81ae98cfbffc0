#include "platform/render/window/WindowLayer.h"

#include <dlfcn.h>

#include <string>
#include <utility>

namespace platform {

namespace {

// The loader's own reason, without the file name it starts with (the message
// names the layer already), or a plain one when it gives none.
std::string LoaderProblem(const std::filesystem::path& layer) {
  const char* problem = dlerror();
  if (problem == nullptr) return "unknown reason";
  const std::string reason = problem;
  const std::string named = layer.string() + ": ";
  return reason.starts_with(named) ? reason.substr(named.size()) : reason;
}

const WindowLayerEntry& LoadEntry(const std::filesystem::path& layer) {
  // Every symbol bound now: a layer built against another engine fails here,
  // with the missing name, rather than in the middle of a frame. The layer is
  // never closed: the window's libraries keep threads and handlers that
  // outlive any one window.
  void* module = dlopen(layer.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (module == nullptr) {
    throw WindowLayerError("Cannot load the window layer " + layer.string() + ": " + LoaderProblem(layer));
  }
  void* symbol = dlsym(module, kWindowLayerEntryName);
  const WindowLayerEntry* entry = symbol != nullptr ? reinterpret_cast<WindowLayerEntryFunction>(symbol)() : nullptr;
  if (entry == nullptr || entry->open == nullptr) {
    throw WindowLayerError("The window layer " + layer.string() + " has no " + kWindowLayerEntryName);
  }
  return *entry;
}

}  // namespace

std::unique_ptr<IGameWindow> OpenGameWindow(const std::filesystem::path& layer, Engine& engine,
                                            GameWindowSettings settings) {
  // A second window finds the layer loaded already.
  return LoadEntry(layer).open(engine, std::move(settings));
}

}  // namespace platform
