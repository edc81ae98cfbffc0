// The window layer's entry: built into the loadable module alone (with the
// rest of this folder in whole), never into a program that links the window.
#include <memory>
#include <utility>

#include "platform/render/gl/GameWindow.h"
#include "platform/render/window/WindowLayer.h"

namespace {

std::unique_ptr<platform::IGameWindow> OpenWindow(platform::Engine& engine, platform::GameWindowSettings settings) {
  return std::make_unique<platform::GameWindow>(engine, std::move(settings));
}

constexpr platform::WindowLayerEntry kEntry{&OpenWindow};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::WindowLayerEntry* TimberstoneWindowLayer() {
  return &kEntry;
}
