#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/DeactivateInvisible.h"
#include "game/world/components/IsVisible.h"
#include "game/world/components/VisibilityBounds.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// After the frame, once visibility is known: the listed renderers draw only
// while their entity is visible. Their objects stay active, so everything
// else on them keeps running.
class CheckRendererVisibleSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* culled_ = nullptr;
  platform::ecs::Pool<DeactivateInvisible>* deactivatePool_ = nullptr;
  platform::ecs::Pool<IsVisible>* visiblePool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
