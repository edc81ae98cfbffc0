#pragma once

#include <vector>

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/ResourcesStack.h"
#include "game/world/components/Spawned.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: items that left a pile (picked, back in their pool, or gone) leave
// its list; the rest keep their order, so those behind move up a cell. Gone
// entries are dropped too, or they would hold cells and capacity for good.
class CleanResourceStackSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  [[nodiscard]] bool HasLeft(platform::ecs::PackedEntity item) const;

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* stacks_ = nullptr;
  platform::ecs::Pool<ResourcesStack>* stackPool_ = nullptr;
  platform::ecs::Pool<Spawned>* spawnedPool_ = nullptr;
  platform::ecs::Pool<CraftResourcePicked>* pickedPool_ = nullptr;
  std::vector<platform::ecs::PackedEntity> left_;  // reused by every pile and frame

  static const platform::Registered registration_;
};

}  // namespace game
