#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/ui/Ray.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace platform::ui {

class Canvas;
class Graphic;

struct RaycastHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the sorting canvas the graphic draws in
};

// The camera ray through a screen point, for world-space canvases; none when
// no camera sees the point.
using ScreenRayFunction = std::function<std::optional<Ray>(Vec2 screenPoint)>;

// Finds the graphics under a screen point. Overlay canvases are above
// world-space ones; among canvases a higher sort order is above; inside a
// canvas a later element in hierarchy order is above. Only active and enabled
// graphics with `raycastTarget` count, and none below a canvas group that does
// not block raycasts. World-space canvases are hit only when a screen ray is set.
class Raycaster {
 public:
  explicit Raycaster(const Engine& engine) : engine_(&engine) {}

  void SetScreenRay(ScreenRayFunction screenRay) { screenRay_ = std::move(screenRay); }
  // The camera ray through the point; none without a screen ray function.
  [[nodiscard]] std::optional<Ray> ScreenRay(Vec2 screenPoint) const {
    return screenRay_ ? screenRay_(screenPoint) : std::nullopt;
  }

  // Every hit, top-most first.
  [[nodiscard]] std::vector<RaycastHit> RaycastAll(Vec2 screenPoint) const;
  // The top-most hit. Every pointer event asks for it, so it allocates nothing
  // once its scratch lists have grown.
  [[nodiscard]] std::optional<RaycastHit> RaycastTop(Vec2 screenPoint) const;

 private:
  // Adds the hits in order, top-most first; stops after the first when firstOnly.
  void Raycast(Vec2 screenPoint, bool firstOnly, std::vector<RaycastHit>& hits) const;

  const Engine* engine_;
  ScreenRayFunction screenRay_;
  mutable std::vector<Canvas*> canvases_;
  mutable std::vector<Graphic*> graphics_;
  mutable std::vector<const GameObject*> walk_;
  mutable std::vector<RaycastHit> hits_;
};

}  // namespace platform::ui
