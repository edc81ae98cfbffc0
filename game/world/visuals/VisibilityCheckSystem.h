#pragma once

#include <array>

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/IsVisible.h"
#include "game/world/components/VisibilityBounds.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"
#include "platform/render/Frustum.h"

namespace game {

// After the frame, once the boxes have moved: flags each culling box that
// meets the main camera's view with IsVisible. The camera moves later in the
// same list, so the test sees it where the previous frame left it. Without a
// main camera the flags stay as they were.
class VisibilityCheckSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  std::array<platform::Plane, 6> planes_{};
  platform::ecs::Filter* boxes_ = nullptr;
  platform::ecs::Pool<VisibilityBounds>* boundsPool_ = nullptr;
  platform::ecs::Pool<IsVisible>* visiblePool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
