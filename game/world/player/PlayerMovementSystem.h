#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/CameraRef.h"
#include "game/world/components/IsMoving.h"
#include "game/world/components/NavMeshAgentRef.h"
#include "game/world/components/SpeedRef.h"
#include "game/world/player/IInputService.h"
#include "platform/animation/IAnimator.h"
#include "platform/core/MathTypes.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// Frame: walks the placed, controllable player where the joystick points,
// turned by the camera's heading, on its navigation agent; turns it towards
// its way, marks it IsMoving, and feeds the animator the speed it really
// made (so walking into a wall reads as standing). Nothing moves without a
// camera entity.
class PlayerMovementSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  void UpdateAnimatorByDirection(platform::animation::IAnimator& animator) const;

 private:
  void MovePlayer(platform::ecs::Entity player, float frameTime);
  [[nodiscard]] float CameraYawRadians() const;

  const IInputService* input_ = nullptr;
  platform::ecs::Filter* players_ = nullptr;
  platform::ecs::Filter* cameras_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;
  platform::ecs::Pool<SpeedRef>* speedPool_ = nullptr;
  platform::ecs::Pool<NavMeshAgentRef>* agentPool_ = nullptr;
  platform::ecs::Pool<IsMoving>* movingPool_ = nullptr;

  platform::Vec3 _direction{0.0f};
  platform::Vec3 _previousPosition{0.0f};
  float _moveLerpedValue = 0.0f;
  // Until the first run the previous position is unknown, not the origin.
  bool hasPreviousPosition_ = false;

  const platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
