#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/CanvasLayout.h"

namespace platform {
class Engine;
}

namespace platform::ui {

class RectTransform;

enum class RenderMode : std::int32_t {
  // Drawn over the 3D view; world units are screen pixels, bottom-left origin.
  ScreenSpaceOverlay = 0,
  // Placed in the 3D world by its Transform; drawn and hit through a camera.
  WorldSpace = 1,
};

enum class ScaleMode : std::int32_t {
  ConstantPixelSize = 0,
  // Scale factor from the screen size against the reference resolution.
  ScaleWithScreenSize = 1,
};

// The root of a tree of canvas elements. A root canvas on an overlay drives
// its own RectTransform to cover the screen, measured in reference pixels:
// its size is the screen size over the scale factor and its Transform scale
// is the scale factor, so world positions below it are screen pixels.
// A canvas below another one draws as part of it unless `overrideSorting`.
class Canvas : public Behaviour {
 public:
  Canvas() = default;

  [[nodiscard]] RenderMode GetRenderMode() const;
  void SetRenderMode(RenderMode mode) {
    if (renderMode_ == mode) return;
    renderMode_ = mode;
    MarkLayoutChanged();
  }
  // Draw order among the sorted canvases: higher draws later, on top.
  [[nodiscard]] int SortOrder() const;
  void SetSortOrder(int order) {
    if (sortOrder_ == order) return;
    sortOrder_ = order;
    MarkLayoutChanged();
  }
  [[nodiscard]] bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) {
    if (overrideSorting_ == value) return;
    overrideSorting_ = value;
    MarkLayoutChanged();
  }

  [[nodiscard]] ScaleMode GetScaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode) {
    if (scaleMode_ == mode) return;
    scaleMode_ = mode;
    MarkLayoutChanged();
  }
  [[nodiscard]] Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution) {
    if (referenceResolution_ == resolution) return;
    referenceResolution_ = resolution;
    MarkLayoutChanged();
  }
  // 0 matches the width, 1 the height, between blends the two logarithmically.
  [[nodiscard]] float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) {
    if (matchWidthOrHeight_ == match) return;
    matchWidthOrHeight_ = match;
    MarkLayoutChanged();
  }
  [[nodiscard]] float ConstantScaleFactor() const { return constantScaleFactor_; }
  void SetConstantScaleFactor(float factor) {
    if (constantScaleFactor_ == factor) return;
    constantScaleFactor_ = factor;
    MarkLayoutChanged();
  }

  // Screen pixels per reference pixel for this canvas's tree, from the current
  // screen of the running engine; 1 on a world-space canvas. Nested canvases
  // read their root's.
  [[nodiscard]] float ScaleFactor() const;
  [[nodiscard]] bool IsRootCanvas() const { return Parent() == nullptr; }
  // The nearest canvas above this one (none for a root canvas).
  [[nodiscard]] Canvas* Parent() const;
  [[nodiscard]] Canvas& RootCanvas();
  // This canvas when it sorts on its own, else the canvas it draws inside.
  [[nodiscard]] Canvas& SortingCanvas();
  [[nodiscard]] bool IsSortingCanvas() const { return IsRootCanvas() || overrideSorting_; }
  [[nodiscard]] RectTransform* Rect() const;

  // Root canvas on an overlay: fits its rectangle to a screen of that many pixels.
  void FitToScreen(Vec2 screenSize);

  // The nearest canvas among the object and its parents.
  [[nodiscard]] static Canvas* Of(const GameObject& object);
  // Every canvas of the engine that sorts on its own and is active, in draw
  // order: world-space canvases first, then overlays; each by sort order,
  // ties by creation order.
  [[nodiscard]] static std::vector<Canvas*> SortingCanvases(const Engine& engine);
  // The same into `canvases`, replacing what it held; allocates nothing once it has grown.
  static void SortingCanvases(const Engine& engine, std::vector<Canvas*>& canvases);

  // Scale factor of a screen of `screen` pixels against `reference`.
  [[nodiscard]] static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortOrder_ = 0;
  bool overrideSorting_ = false;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float matchWidthOrHeight_ = 0.5f;
  float constantScaleFactor_ = 1.0f;

  std::uint64_t creationOrder_ = 0;

  static const Registered registration_;
};

}  // namespace platform::ui
