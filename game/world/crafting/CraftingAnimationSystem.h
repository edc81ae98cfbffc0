#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/IsCrafting.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: the player's animator swings while the player is crafting; the
// swing's hit frame comes back as CraftHitEvent through its animation event.
class CraftingAnimationSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* players_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;
  platform::ecs::Pool<IsCrafting>* craftingPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
