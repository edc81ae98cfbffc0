/*
 * Keeps the NavigationWorld informed of marked scene geometry: enabling, disabling or changing the
 * area of an active marker flags the mesh for a rebuild, which happens later, so several changes
 * share one build.
 */
#include "platform/navigation/NavigationStatic.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform::navigation {

const Registered NavigationStatic::registration_ =
    Reflect<NavigationStatic>("NavigationStatic").Base<Behaviour>().Field("area", &NavigationStatic::area_).Register();

void NavigationStatic::SetArea(NavigationArea area) {
  if (area_ == area) return;
  area_ = area;
  // An inactive marker is not part of the mesh; its new area is read by the build that follows
  // enabling.
  if (!IsActiveAndEnabled()) return;
  if (NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine())) world->MarkGeometryChanged();
}

void NavigationStatic::OnEnable() {
  if (NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine())) world->AddStatic(*this);
}

void NavigationStatic::OnDisable() {
  if (NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine())) world->RemoveStatic(*this);
}

}  // namespace platform::navigation
