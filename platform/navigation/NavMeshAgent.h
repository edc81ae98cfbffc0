#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/navigation/INavAgent.h"

namespace platform::navigation {

class NavigationWorld;

// A walker held on the navigation mesh while it is active and enabled.
//
// Move slides along the surface (Detour's moveAlongSurface, then the height
// of the polygon it ends on) and writes the object's position at once.
// Switching the agent on snaps the object to the nearest polygon within the
// world's snap extents; off, code may place the object anywhere. With no
// polygon under it (no mesh yet, or the object set down off the mesh) Move
// does nothing, and one warning says so until the agent finds the mesh again.
// When the mesh changes (rebuilt, or an obstacle carved under the agent) the
// agent is put back on it, at the nearest free point if its place was taken.
class NavMeshAgent final : public Behaviour, public INavAgent {
 public:
  void Move(const glm::vec3& offset) override;
  [[nodiscard]] bool IsAgentEnabled() const override { return Enabled(); }
  void SetAgentEnabled(bool enabled) override;

  // On a polygon of the current mesh.
  [[nodiscard]] bool IsOnMesh() const { return polygon_ != 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  // Moves the object to the nearest point of the mesh within the snap
  // extents: straight down or up onto the polygon under it, or out of a hole
  // to the nearest free point. Off the mesh when nothing is in reach.
  void Snap(NavigationWorld& world);
  void WarnOffMesh();

  std::uint64_t polygon_ = 0;
  std::uint64_t meshVersion_ = 0;
  Vec3 placedAt_{0.0f};
  bool warned_ = false;

  static const Registered registration_;
};

}  // namespace platform::navigation
