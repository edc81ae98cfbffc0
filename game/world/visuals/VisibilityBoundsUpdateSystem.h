#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/VisibilityBounds.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// After the frame, first: each culling box follows its object's position
// (offset included); the object's rotation and scale leave the box alone.
class VisibilityBoundsUpdateSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* boxes_ = nullptr;
  platform::ecs::Pool<VisibilityBounds>* boundsPool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
