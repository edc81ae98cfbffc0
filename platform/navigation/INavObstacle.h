#pragma once

namespace platform::navigation {

// An obstacle carved out of the navigation mesh, as game systems see it.
// NavMeshObstacle is the real one; system tests pass fakes.
class INavObstacle {
 public:
  virtual ~INavObstacle() = default;

  [[nodiscard]] virtual bool IsObstacleEnabled() const = 0;
  // On carves the obstacle out of the mesh at the next navigation update and
  // pushes an agent standing inside it to the nearest free point; off gives the
  // area back.
  virtual void SetObstacleEnabled(bool enabled) = 0;
};

}  // namespace platform::navigation
