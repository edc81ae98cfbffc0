#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/RotateGraphic.h"
#include "game/world/components/Spawned.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// After the frame: graphics of objects out of their pool spin about their
// axis (in the graphic's own space) at their speed; pooled ones rest.
class RotateGraphicSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  const platform::Engine* engine_ = nullptr;
  platform::ecs::Filter* spinners_ = nullptr;
  platform::ecs::Pool<RotateGraphic>* rotatePool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
