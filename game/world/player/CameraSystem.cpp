/*
 * Eases the camera towards its target in two stages: the offset is blended towards the camera's
 * authored one, then the position towards target plus offset. Follow calls FindTarget first in
 * each tick, so a change of priority takes effect at once. The targetFocused flag carries over
 * between ticks and selects the slow or the fast rate.
 */
#include "game/world/player/CameraSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "framework/core/injection/BXEngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// Compared with a squared length, so it stands for a distance of 1e-5.
constexpr float kSamePosition = 1e-10f;
constexpr float kOffsetBlendRate = 5.0f;
constexpr float kApproachRate = 5.0f;
constexpr float kFocusedRate = 20.0f;
// Within this distance of where it should be, the camera counts as on its target.
constexpr float kFocusDistance = 0.5f;

// Limiting the blend factor to 1 prevents overshoot on long frames: rate 5 over 0.25 seconds gives
// 1.25, which becomes a full step.
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

const platform::Registered CameraSystem::registration_ =
    platform::Reflect<CameraSystem>("CameraSystem").Base<brevix::BXECSSystem>().Register();

void CameraSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "CameraSystem");
  world_ = &systems.GetWorld();
  cameras_ = &world_->Filter<CameraRef, brevix::TransformRef>().End();
  targets_ = &world_->Filter<CameraTarget>().End();
  cameraPool_ = &world_->GetPool<CameraRef>();
  targetPool_ = &world_->GetPool<CameraTarget>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
}

void CameraSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // With no targets at all the camera rests where it is and keeps its stored choice.
  if (targets_->Empty()) return;
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity camera : *cameras_) Follow(camera, frameTime);
}

void CameraSystem::Follow(platform::ecs::Entity cameraEntity, float frameTime) {
  CameraRef& camera = cameraPool_->Get(cameraEntity);
  _targetOffset = camera.characterOffset;
  const platform::Vec3 offsetGap = _targetOffset - _currentOffset;
  if (glm::dot(offsetGap, offsetGap) >= kSamePosition) {
    _currentOffset += offsetGap * Clamp01(kOffsetBlendRate * frameTime);
  }

  FindTarget(camera);
  const auto target = platform::ecs::Unpack(world_, camera.target);
  if (!target) return;
  const brevix::TransformRef* targetTransform = transformPool_->Find(*target);
  const platform::Transform* followed = targetTransform != nullptr ? targetTransform->instance.Get() : nullptr;
  platform::Transform* own = transformPool_->Get(cameraEntity).instance.Get();
  if (followed == nullptr || own == nullptr) return;

  const platform::Vec3 desired = followed->Position() + _currentOffset;
  // In a frame of 0.02 seconds the camera closes 0.1 of the gap while approaching and 0.4 once
  // focused.
  const float factor = Clamp01((camera.targetFocused ? kFocusedRate : kApproachRate) * frameTime);
  // Easing continues from the stored position, not from the transform, so a position set elsewhere
  // is overwritten.
  _calculatedCameraPosition += (desired - _calculatedCameraPosition) * factor;
  own->SetPosition(_calculatedCameraPosition);
  // Measured after the move, so the faster rate applies from the next tick.
  camera.targetFocused = glm::distance(own->Position(), desired) < kFocusDistance;
}

void CameraSystem::FindTarget(CameraRef& camera) const {
  int best = 0;
  // Stays empty if no priority is above 0; Follow then finds nothing to unpack and leaves the
  // camera in place.
  platform::ecs::PackedEntity choice;
  for (const platform::ecs::Entity entity : *targets_) {
    const int priority = targetPool_->Get(entity).priority;
    if (priority > best) {
      best = priority;
      choice = world_->PackEntity(entity);
    }
  }
  // The focus is reset only on a real change, or the camera would fall back to the slow rate every
  // tick.
  if (choice != camera.target) {
    camera.target = choice;
    camera.targetFocused = false;
  }
}

}  // namespace game
