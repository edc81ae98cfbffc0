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
  const std::vector<Canvas*> canvases = Canvas::SortingCanvases(*engine_);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    std::optional<Ray> ray;
    if ((*canvas)->GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
      ray = Ray::ThroughScreenPoint(screenPoint);
    } else if (screenRay_) {
      ray = screenRay_(screenPoint);
    }
    if (!ray) continue;
    const std::vector<Graphic*> graphics = CanvasGraphics(**canvas);
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
      if (!(*graphic)->RaycastTarget()) continue;
      const RectTransform* rect = (*graphic)->Rect();
      if (rect == nullptr || !rect->ContainsRay(*ray)) continue;
      if (!CanvasGroup::Resolve((*graphic)->GetGameObject()).blocksRaycasts) continue;
      hits.push_back({*graphic, *canvas});
    }
  }
  return hits;
}

std::optional<RaycastHit> Raycaster::RaycastTop(Vec2 screenPoint) const {
  const auto hits = RaycastAll(screenPoint);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace platform::ui
