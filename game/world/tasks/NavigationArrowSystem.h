#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/NavigationArrow.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// After the frame, before the camera: an arrow with a live target stands on
// it with its graphic shown (it keeps its own rotation); without one its
// graphic is hidden.
class NavigationArrowSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* arrows_ = nullptr;
  platform::ecs::Pool<NavigationArrow>* arrowPool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
