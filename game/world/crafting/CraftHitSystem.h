#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/services/VibrationsService.h"
#include "game/world/components/CanCraft.h"
#include "game/world/components/CraftHitEvent.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/GetCraftHit.h"
#include "game/world/components/IsCrafting.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a swing's hit frame wears every point the character works by the
// hit power of that point's tool at the player's level, with a soft vibration
// per point. A hit frame while the character is not crafting waits for the
// next crafting.
class CraftHitSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void HitPoints(platform::ecs::Entity character);

  const PlayerService* playerService_ = nullptr;
  VibrationsService* vibrationsService_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* characters_ = nullptr;
  platform::ecs::Pool<IsCrafting>* craftingPool_ = nullptr;
  platform::ecs::Pool<CraftHitEvent>* hitEventPool_ = nullptr;
  platform::ecs::Pool<CraftResourcePoint>* pointPool_ = nullptr;
  platform::ecs::Pool<GetCraftHit>* getHitPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
