#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CameraTarget.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// After the frame, just before the camera: counts timed camera targets down
// and deletes each one in the first run after its time has run out.
class DisableCameraTargetSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* targets_ = nullptr;
  platform::ecs::Pool<CameraTarget>* targetPool_ = nullptr;

  const platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
