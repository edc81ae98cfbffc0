/*
 * Keeps a walking object on the navigation mesh and moves it along the surface. Enabling registers
 * it with the engine's NavigationWorld and snaps it to the nearest polygon. Move then checks that
 * this placement still holds, snaps again if not, slides along the surface and writes the result
 * to the transform. A polygon_ of 0 means off the mesh, while meshVersion_ and placedAt_ tell Move
 * whether a stored polygon can still be used.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform::navigation {

const Registered NavMeshAgent::registration_ = Reflect<NavMeshAgent>("NavMeshAgent").Base<Behaviour>().Register();

namespace {
bool IsFinite(const glm::vec3& value) {
  return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}
}  // namespace

void NavMeshAgent::OnEnable() {
  warned_ = false;
  polygon_ = 0;
  NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine());
  if (world == nullptr) return;
  world->AddAgent(*this);
  // While a level is still arriving, the coming build places the agent.
  if (!world->IsGeometryChanged()) Snap(*world);
}

void NavMeshAgent::OnDisable() {
  polygon_ = 0;
  if (NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine())) world->RemoveAgent(*this);
}

void NavMeshAgent::SetAgentEnabled(bool enabled) {
  SetEnabled(enabled);
  if (!enabled || !IsActiveAndEnabled() || polygon_ != 0) return;
  if (NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine())) {
    if (world->IsGeometryChanged()) {
      // The build ends by snapping every registered agent, this one included since OnEnable added
      // it, so no separate Snap is needed.
      world->BuildIfChanged();
    } else {
      Snap(*world);
    }
  }
}

void NavMeshAgent::Snap(NavigationWorld& world) {
  const NavigationSettings& settings = world.Settings();
  const Vec3 extents(settings.snapHorizontalExtent, settings.snapVerticalExtent, settings.snapHorizontalExtent);
  Transform& transform = GetTransform();
  meshVersion_ = world.MeshVersion();
  const std::optional<MeshPoint> nearest = world.FindNearest(transform.Position(), extents);
  if (!nearest) {
    polygon_ = 0;
    return;
  }
  polygon_ = nearest->polygon;
  transform.SetPosition(nearest->position);
  // Read back from the transform, not copied from nearest, because Move compares it exactly with
  // Position() and a rounding difference would force a snap on each call.
  placedAt_ = transform.Position();
  warned_ = false;
}

void NavMeshAgent::WarnOffMesh() {
  if (warned_) return;
  warned_ = true;
  Log::Warning("The navigation agent of \"" + GetGameObject().Name() +
                   "\" has no navigation mesh polygon under it and cannot move",
               this);
}

void NavMeshAgent::Move(const glm::vec3& offset) {
  if (!IsActiveAndEnabled()) return;
  NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine());
  if (world == nullptr) {
    WarnOffMesh();
    return;
  }
  world->BuildIfChanged();
  Transform& transform = GetTransform();
  // Placed by code while switched on, or the mesh changed under it: find the ground again.
  if (polygon_ == 0 || meshVersion_ != world->MeshVersion() || transform.Position() != placedAt_) Snap(*world);
  if (polygon_ == 0) {
    WarnOffMesh();
    return;
  }
  // Tested after the snap, so even a zero offset puts the agent back on the ground. A purely
  // vertical offset moves nothing, as height comes from the mesh.
  if (!IsFinite(offset) || (offset.x == 0.0f && offset.z == 0.0f)) return;
  const Vec3 from = transform.Position();
  const std::optional<MeshPoint> moved = world->MoveAlongSurface(polygon_, from, from + offset);
  if (!moved) {
    polygon_ = 0;
    WarnOffMesh();
    return;
  }
  polygon_ = moved->polygon;
  transform.SetPosition(moved->position);
  placedAt_ = transform.Position();
}

}  // namespace platform::navigation
