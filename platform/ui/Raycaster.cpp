/*
 * Walks canvases and their graphics from the top down, testing one ray per canvas against each
 * candidate's rectangle. Both public queries share this walk and differ in whether it stops at the
 * first hit. The canvas and graphic lists are mutable members refilled on the way, so even const
 * queries on one instance must not overlap.
 */
#include "platform/ui/Raycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

std::vector<RaycastHit> Raycaster::RaycastAll(Vec2 screenPoint) const {
  std::vector<RaycastHit> hits;
  Raycast(screenPoint, false, hits);
  return hits;
}

std::optional<RaycastHit> Raycaster::RaycastTop(Vec2 screenPoint) const {
  hits_.clear();
  Raycast(screenPoint, true, hits_);
  if (hits_.empty()) return std::nullopt;
  return hits_.front();
}

void Raycaster::Raycast(Vec2 screenPoint, bool firstOnly, std::vector<RaycastHit>& hits) const {
  Canvas::SortingCanvases(*engine_, canvases_);
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    std::optional<Ray> ray;
    if ((*canvas)->GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
      ray = Ray::ThroughScreenPoint(screenPoint);
    } else if (screenRay_) {
      ray = screenRay_(screenPoint);
    }
    // The ray is missing when no function is set or when it found none; this canvas is then
    // skipped and the walk goes on.
    if (!ray) continue;
    CanvasGraphics(**canvas, graphics_, walk_);
    for (auto graphic = graphics_.rbegin(); graphic != graphics_.rend(); ++graphic) {
      if (!(*graphic)->RaycastTarget()) continue;
      const RectTransform* rect = (*graphic)->Rect();
      if (rect == nullptr || !rect->ContainsRay(*ray)) continue;
      if (!CanvasGroup::Resolve((*graphic)->GetGameObject()).blocksRaycasts) continue;
      hits.push_back({*graphic, *canvas});
      if (firstOnly) return;
    }
  }
}

}  // namespace platform::ui
