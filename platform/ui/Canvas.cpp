/*
 * Works out the settings that nested canvases share, sizes root overlay canvases to the screen and
 * lists an engine's canvases in draw order. Render mode and scale factor come from the root, found
 * by climbing through the enabled canvases above, while the sort order comes from the nearest
 * canvas that sorts on its own. Creation enters a canvas in a process-wide list and counts it
 * towards its engine's layout hook; destruction undoes both. The list and the hooks are static and
 * unlocked, so this code must run on one thread at a time.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

const Registered Canvas::registration_ = Reflect<Canvas>("Canvas")
                                             .Base<Behaviour>()
                                             .Field("renderMode", &Canvas::renderMode_)
                                             .Field("sortOrder", &Canvas::sortOrder_)
                                             .Field("overrideSorting", &Canvas::overrideSorting_)
                                             .Field("scaleMode", &Canvas::scaleMode_)
                                             .Field("referenceResolution", &Canvas::referenceResolution_)
                                             .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
                                             .Field("scaleFactor", &Canvas::constantScaleFactor_)
                                             .Register();

namespace {

struct CanvasEntry {
  ObjRef<Canvas> canvas;
  std::uint64_t order;
};

// Every canvas that was created and not destroyed yet, of every engine.
std::vector<CanvasEntry>& CreatedCanvases() {
  static std::vector<CanvasEntry> canvases;
  return canvases;
}

// While an engine has canvases, its input stage brings their layout up to date
// every frame. Dropped with the engine's last canvas, which goes while the engine still lives.
struct EngineLayoutHook {
  Engine* engine;
  int canvases;
  Subscription inputStage;
};

std::vector<EngineLayoutHook>& LayoutHooks() {
  static std::vector<EngineLayoutHook> hooks;
  return hooks;
}

// An engine has one handler however many canvases it holds: the first canvas subscribes, later
// ones only raise the count. Each call needs one matching RemoveLayoutHook.
void AddLayoutHook(Engine& engine) {
  auto& hooks = LayoutHooks();
  for (EngineLayoutHook& hook : hooks) {
    if (hook.engine == &engine) {
      ++hook.canvases;
      return;
    }
  }
  hooks.push_back({&engine, 1, engine.AddStageHandler(Stage::Input, [&engine] { UpdateCanvasLayout(engine); })});
}

void RemoveLayoutHook(const Engine& engine) {
  auto& hooks = LayoutHooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    // The && keeps the count of other engines untouched. With two canvases, the first removal
    // leaves 1 and keeps the hook; the second reaches 0 and erases it together with its
    // subscription.
    if (it->engine == &engine && --it->canvases == 0) {
      hooks.erase(it);
      // The stamp is keyed by the engine's address, so a leftover one could match another engine
      // created later at the same place.
      ForgetCanvasLayout(engine);
      return;
    }
  }
}

std::uint64_t& NextCreationOrder() {
  static std::uint64_t next = 1;
  return next;
}

// Walks the behaviours in place: this runs for every element in every pass.
Canvas* EnabledCanvasOn(const GameObject& object) {
  for (const auto& behaviour : object.Behaviours()) {
    auto* canvas = dynamic_cast<Canvas*>(behaviour.get());
    if (canvas != nullptr && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

}  // namespace

void Canvas::OnCreated() {
  creationOrder_ = NextCreationOrder()++;
  auto& canvases = CreatedCanvases();
  std::erase_if(canvases, [](const CanvasEntry& entry) { return !entry.canvas; });
  canvases.push_back({ObjRef<Canvas>(this), creationOrder_});
  AddLayoutHook(GetGameObject().GetEngine());
  if (IsRootCanvas() && renderMode_ == RenderMode::ScreenSpaceOverlay) {
    const ScreenState& screen = GetGameObject().GetEngine().Screen();
    FitToScreen(Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
  }
}

void Canvas::OnDestroyed() {
  std::erase_if(CreatedCanvases(), [this](const CanvasEntry& entry) { return !entry.canvas || entry.canvas == this; });
  RemoveLayoutHook(GetGameObject().GetEngine());
}

// A canvas on the object itself wins over those above it. Disabled canvases are passed over, but
// whether their objects are active is not tested.
Canvas* Canvas::Of(const GameObject& object) {
  for (const GameObject* node = &object; node != nullptr; node = node->Parent()) {
    if (Canvas* canvas = EnabledCanvasOn(*node)) return canvas;
  }
  return nullptr;
}

// The search starts at the parent object, so a canvas is never its own parent. Disabling a canvas
// makes those below it look further up, and one with none left above becomes a root.
Canvas* Canvas::Parent() const {
  if (!HasOwner()) return nullptr;
  const GameObject* parent = GetGameObject().Parent();
  return parent == nullptr ? nullptr : Of(*parent);
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  while (Canvas* above = root->Parent()) root = above;
  return *root;
}

// The climb ends at the root at the latest, because a canvas without a parent sorts on its own; so
// Parent() is not null when the loop steps up.
Canvas& Canvas::SortingCanvas() {
  Canvas* canvas = this;
  while (!canvas->IsSortingCanvas()) canvas = canvas->Parent();
  return *canvas;
}

RenderMode Canvas::GetRenderMode() const {
  const Canvas* parent = Parent();
  return parent == nullptr ? renderMode_ : parent->GetRenderMode();
}

int Canvas::SortOrder() const {
  if (IsSortingCanvas()) return sortOrder_;
  return Parent()->SortOrder();
}

RectTransform* Canvas::Rect() const { return HasOwner() ? GetGameObject().GetBehaviour<RectTransform>() : nullptr; }

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
  // Written as a negated test so that a NaN size also gives 1. It keeps zero and negative ratios
  // out of the logarithms.
  if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
  // Blending in log space makes a screen twice as wide and half as tall come out at 1.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float widthLog = std::log2(screen.x / reference.x);
  const float heightLog = std::log2(screen.y / reference.y);
  // For a 2160x1920 screen against 1080x1920, widthLog is 1 and heightLog is 0: match 0 gives 2,
  // match 1 gives 1, and match 0.5 gives 2 to the power 0.5, about 1.41.
  return std::exp2(widthLog + (heightLog - widthLog) * match);
}

float Canvas::ScaleFactor() const {
  if (const Canvas* parent = Parent()) return parent->ScaleFactor();
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  // A zero, negative or NaN factor counts as 1, because FitToScreen divides by the result.
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_ > 0.0f ? constantScaleFactor_ : 1.0f;
  if (!HasOwner()) return 1.0f;
  const ScreenState& screen = GetGameObject().GetEngine().Screen();
  return ScaleFactorFor(Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)), referenceResolution_,
                        matchWidthOrHeight_);
}

void Canvas::FitToScreen(Vec2 screenSize) {
  RectTransform* rect = Rect();
  if (rect == nullptr || !IsRootCanvas() || renderMode_ != RenderMode::ScreenSpaceOverlay) return;
  // With ScaleWithScreenSize this reads the engine's current screen, not `screenSize`, so callers
  // must pass that same size.
  const float scale = ScaleFactor();
  Transform& transform = GetTransform();
  transform.SetPosition(Vec3(screenSize * 0.5f, 0.0f));
  transform.SetRotation(IdentityRotation());
  transform.SetLocalScale(Vec3(scale));
  rect->SetAnchors(Vec2(0.0f), Vec2(0.0f));
  rect->SetPivot(Vec2(0.5f));
  // A 2160x3840 screen against 1080x1920 gives scale 2: the rectangle is 1080x1920, centred at
  // (1080, 1920), and covers the screen once scaled.
  rect->SetSizeDelta(screenSize / scale);
}

std::vector<Canvas*> Canvas::SortingCanvases(const Engine& engine) {
  std::vector<Canvas*> canvases;
  SortingCanvases(engine, canvases);
  return canvases;
}

void Canvas::SortingCanvases(const Engine& engine, std::vector<Canvas*>& canvases) {
  struct Sorted {
    Canvas* canvas;
    bool overlay;
    int sortOrder;
    std::uint64_t order;
  };
  // Reused: the layout pass and every hit test ask for this.
  static std::vector<Sorted> sorted;
  sorted.clear();
  for (const CanvasEntry& entry : CreatedCanvases()) {
    Canvas* canvas = entry.canvas.Get();
    if (canvas == nullptr || !canvas->HasOwner() || &canvas->GetGameObject().GetEngine() != &engine) continue;
    if (!canvas->IsActiveAndEnabled() || !canvas->IsSortingCanvas()) continue;
    sorted.push_back(
        {canvas, canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay, canvas->SortOrder(), entry.order});
  }
  std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
    // A world-space canvas with sort order 5 still comes before an overlay with 0. Creation orders
    // are unique, so the last comparison settles every tie and the result does not vary between
    // calls.
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.order < b.order;
  });
  canvases.clear();
  for (const Sorted& entry : sorted) canvases.push_back(entry.canvas);
}

}  // namespace platform::ui
