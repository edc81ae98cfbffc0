/*
 * Runs an engine's layout pass only when a stamp of change counters and screen size differs from
 * the one kept from that engine's last pass. MarkLayoutChanged raises one of the counters,
 * UpdateCanvasLayout compares and renews the stamp, and ForgetCanvasLayout drops it. The settings
 * counter is shared by the whole process, so a change in one engine makes the others run a pass
 * too.
 */
#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

struct LayoutStamp {
  std::uint64_t elementMoves = 0;
  std::uint64_t objects = 0;
  std::uint64_t settings = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LayoutStamp&) const = default;
};

std::uint64_t fullPasses = 0;

std::uint64_t& LayoutChanges() {
  static std::uint64_t changes = 0;
  return changes;
}

// The stamp of each engine's last full pass.
std::vector<std::pair<const Engine*, LayoutStamp>>& LastPasses() {
  static std::vector<std::pair<const Engine*, LayoutStamp>> passes;
  return passes;
}

}  // namespace

void MarkLayoutChanged() { ++LayoutChanges(); }

std::uint64_t CanvasLayoutPasses() { return fullPasses; }

void ForgetCanvasLayout(const Engine& engine) {
  std::erase_if(LastPasses(), [&](const auto& pass) { return pass.first == &engine; });
}

void UpdateCanvasLayout(Engine& engine) {
  const ScreenState& screen = engine.Screen();
  const LayoutStamp before{Transform::WatchedChangeCount(), GameObject::ChangeCount(), LayoutChanges(), screen.width,
                           screen.height};
  auto& passes = LastPasses();
  auto last = std::find_if(passes.begin(), passes.end(), [&](const auto& pass) { return pass.first == &engine; });
  if (last != passes.end() && last->second == before) return;

  const Vec2 screenSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
  ++fullPasses;
  static std::vector<Canvas*> canvases;
  Canvas::SortingCanvases(engine, canvases);
  for (Canvas* canvas : canvases) {
    // A nested canvas that sorts on its own is laid out as part of its root's tree.
    if (!canvas->IsRootCanvas()) continue;
    // This has to come before the children are laid out, since they are anchored against the
    // rectangle it sets.
    if (canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) canvas->FitToScreen(screenSize);
    if (RectTransform* rect = canvas->Rect()) rect->ApplyLayoutInChildren();
  }
  // Emptied so that the static list keeps its memory but no pointers to canvases that may be
  // destroyed before the next pass.
  canvases.clear();
  // Stamped with what the pass started from: when it wrote anything, the next
  // pass runs again and finds everything settled.
  last = std::find_if(passes.begin(), passes.end(), [&](const auto& pass) { return pass.first == &engine; });
  if (last != passes.end()) {
    last->second = before;
  } else {
    passes.emplace_back(&engine, before);
  }
}

}  // namespace platform::ui
