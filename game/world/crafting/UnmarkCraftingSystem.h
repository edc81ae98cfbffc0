#pragma once

#include <vector>

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/IsCrafting.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: unlists the points a character no longer works (depleted, left, or
// gone) and ends its crafting when none is left.
class UnmarkCraftingSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // Whether the point can still be worked and its zone admits the character as it is now.
  [[nodiscard]] bool IsCraftingActive(platform::ecs::Entity character, platform::ecs::Entity point) const;

 private:
  void Unmark(platform::ecs::Entity character);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* characters_ = nullptr;
  platform::ecs::Pool<IsCrafting>* craftingPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<CraftResourcePointEmpty>* emptyPool_ = nullptr;

  std::vector<platform::ecs::PackedEntity> _craftResourcePointsRemoveList;

  static const platform::Registered registration_;
};

}  // namespace game
