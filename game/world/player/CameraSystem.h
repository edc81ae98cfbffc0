#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/CameraRef.h"
#include "game/world/components/CameraTarget.h"
#include "platform/core/MathTypes.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// After the frame, last: moves the camera towards its chosen target plus the
// authored offset, approaching a newly chosen target slowly and following a
// reached one closely. The camera's rotation is left as authored.
class CameraSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // Chooses the highest priority above 0, the first in filter order among
  // equals, and stores it in the camera; a changed choice is approached anew.
  void FindTarget(CameraRef& camera) const;

 private:
  void Follow(platform::ecs::Entity camera, float frameTime);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* cameras_ = nullptr;
  platform::ecs::Filter* targets_ = nullptr;
  platform::ecs::Pool<CameraRef>* cameraPool_ = nullptr;
  platform::ecs::Pool<CameraTarget>* targetPool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;

  platform::Vec3 _targetOffset{0.0f};
  platform::Vec3 _currentOffset{0.0f};
  platform::Vec3 _calculatedCameraPosition{0.0f};

  const platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
