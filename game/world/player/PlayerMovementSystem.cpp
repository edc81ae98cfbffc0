/*
 * Reads the joystick once for each player, rotates it by the camera's yaw into a world direction,
 * then turns the player, moves its agent and updates the animator. The blended animation speed
 * comes from the distance the transform really covered, so the position saved at the end of one
 * run is the starting point of the next measurement. Direction, previous position and blended
 * speed are held once for the whole system rather than for each entity, so they describe a single
 * player.
 */
#include "game/world/player/PlayerMovementSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "framework/core/injection/BXEngineModule.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/components/CanControl.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/LockControl.h"
#include "game/world/components/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/INavAgent.h"

namespace game {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kTurnRate = 12.0f;
constexpr float kSpeedBlendRate = 5.0f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Turns the horizontal forward towards `direction` by the share `t` of the
// shortest arc between their headings.
void TurnTowards(platform::Transform& transform, platform::Vec3 direction, float t) {
  const platform::Vec3 forward = transform.Forward();
  const float from = std::atan2(forward.x, forward.z);
  const float to = std::atan2(direction.x, direction.z);
  // The remainder brings the difference into the range from -pi to pi, so the turn takes the short
  // way round. From 170 to -170 degrees the raw difference is -340, which becomes 20; a share of
  // 0.5 then gives a heading of 180.
  const float arc = std::remainder(to - from, 2.0f * std::numbers::pi_v<float>);
  const float heading = from + arc * t;
  // Only the heading is kept: pitch and roll are set to zero.
  transform.SetRotation(platform::EulerToRotation({0.0f, heading / kDegreesToRadians, 0.0f}));
}

}  // namespace

const platform::Registered PlayerMovementSystem::registration_ =
    platform::Reflect<PlayerMovementSystem>("PlayerMovementSystem").Base<brevix::BXECSSystem>().Register();

void PlayerMovementSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "PlayerMovementSystem");
  platform::ecs::World& world = systems.GetWorld();
  input_ = container.Resolve<IInputService>();
  players_ = &world.Filter<Player, IsLoaded, brevix::TransformRef, AnimatorRef, SpeedRef, NavMeshAgentRef, CanControl>()
                  .Exc<LockControl>()
                  .End();
  cameras_ = &world.Filter<CameraRef>().End();
  transformPool_ = &world.GetPool<brevix::TransformRef>();
  animatorPool_ = &world.GetPool<AnimatorRef>();
  speedPool_ = &world.GetPool<SpeedRef>();
  agentPool_ = &world.GetPool<NavMeshAgentRef>();
  movingPool_ = &world.GetPool<IsMoving>();
}

void PlayerMovementSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Leaves before anything is touched, so the IsMoving marks and the animator's values stay as the
  // last run left them.
  if (cameras_->Empty()) return;
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity player : *players_) MovePlayer(player, frameTime);
}

void PlayerMovementSystem::MovePlayer(platform::ecs::Entity player, float frameTime) {
  platform::Transform* transform = transformPool_->Get(player).instance.Get();
  if (transform == nullptr) return;
  // Without this, the first measurement would run from the origin to the player and produce a huge
  // speed.
  if (!hasPreviousPosition_) {
    _previousPosition = transform->Position();
    hasPreviousPosition_ = true;
  }

  const platform::Vec2 input = input_ != nullptr ? input_->Direction() : platform::Vec2(0.0f);
  // At a yaw of 90 degrees the cosine is 0 and the sine 1, so pushing the stick straight up, (0,
  // 1), gives the world direction (1, 0, 0), which is where the camera faces.
  const float yaw = CameraYawRadians();
  const float cosine = std::cos(yaw);
  const float sine = std::sin(yaw);
  // Not normalised: its length is the joystick's deflection.
  _direction = platform::Vec3(input.x * cosine + input.y * sine, 0.0f, -input.x * sine + input.y * cosine);

  if (glm::dot(_direction, _direction) > 0.0f) {
    // The share grows with frame time: 0.02 seconds turns 0.24 of the remaining arc. The clamp
    // stops a frame longer than a twelfth of a second from turning past the target.
    TurnTowards(*transform, _direction, Clamp01(kTurnRate * frameTime));
    if (!movingPool_->Has(player)) movingPool_->Add(player);
  } else {
    movingPool_->Del(player);
  }

  const float moveSpeed = speedPool_->Get(player).moveSpeed;
  platform::navigation::INavAgent* agent = agentPool_->Get(player).instance.Get();
  if (agent != nullptr && agent->IsAgentEnabled()) {
    // The direction keeps the stick's length, so half deflection moves at half of moveSpeed.
    agent->Move(_direction * moveSpeed * frameTime);
    // A zero frame time or speed would divide by zero, and the NaN would never blend away.
    if (frameTime > 0.0f && moveSpeed > 0.0f) {
      // Covering 0.1 units in 0.02 seconds is a speed of 5. With a moveSpeed of 5 the ratio is 1,
      // and the blend share of 0.1 takes the value from 0 to 0.1 in this frame.
      const float measuredSpeed = glm::length(transform->Position() - _previousPosition) / frameTime;
      _moveLerpedValue += (measuredSpeed / moveSpeed - _moveLerpedValue) * Clamp01(kSpeedBlendRate * frameTime);
    }
  } else {
    _moveLerpedValue = 0.0f;
  }
  // Saved even while the agent is off, so the first measurement after it comes back on does not
  // include the distance covered meanwhile.
  _previousPosition = transform->Position();

  if (platform::animation::IAnimator* animator = animatorPool_->Get(player).instance.Get()) {
    UpdateAnimatorByDirection(*animator);
  }
}

// A camera entity without a live transform counts as yaw 0, which makes the stick follow the world
// axes.
float PlayerMovementSystem::CameraYawRadians() const {
  const auto camera = cameras_->First();
  if (!camera) return 0.0f;
  const brevix::TransformRef* transform = transformPool_->Find(*camera);
  const platform::Transform* cameraTransform = transform != nullptr ? transform->instance.Get() : nullptr;
  return cameraTransform != nullptr ? cameraTransform->EulerAngles().y * kDegreesToRadians : 0.0f;
}

void PlayerMovementSystem::UpdateAnimatorByDirection(platform::animation::IAnimator& animator) const {
  animator.SetFloat(AnimatorHashStrings::SideOffset, 0.0f);
  animator.SetFloat(AnimatorHashStrings::MoveSpeed, _moveLerpedValue);
}

}  // namespace game
