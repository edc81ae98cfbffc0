#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/BoundsRef.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/IgnoreSorting.h"
#include "game/world/components/ResourcesStack.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: every landed item of a pile stands on the cell of its place in the
// list, with cells the size of the first item's box; items in flight keep
// their jump. Nothing is placed while the first item is gone or no resource.
class SortResourcesStackSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* stacks_ = nullptr;
  platform::ecs::Pool<ResourcesStack>* stackPool_ = nullptr;
  platform::ecs::Pool<CraftResource>* resourcePool_ = nullptr;
  platform::ecs::Pool<BoundsRef>* boundsPool_ = nullptr;
  platform::ecs::Pool<IgnoreSorting>* ignorePool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
