#pragma once

#include "platform/core/Behaviour.h"
#include "platform/navigation/NavigationArea.h"

namespace platform::navigation {

// Marks scene geometry the navigation mesh is built from: the MeshRenderer
// shapes of this object and its descendants that are active when the mesh is
// built (a switched-off renderer still counts, so an invisible blocker is a
// disabled renderer). A descendant with a marker of its own is left to that
// marker. While it is active and enabled, the mesh is rebuilt when it comes or goes.
class NavigationStatic final : public Behaviour {
 public:
  [[nodiscard]] NavigationArea Area() const { return area_; }
  void SetArea(NavigationArea area);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavigationArea area_ = NavigationArea::Walkable;

  static const Registered registration_;
};

}  // namespace platform::navigation
