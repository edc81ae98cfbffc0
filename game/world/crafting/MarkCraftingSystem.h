#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/PlayerService.h"
#include "game/world/components/CanCraft.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/IsCrafting.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a character admitted to a tree's or rock's zone whose tool the
// player owns starts crafting (with the tool model of that point in hand) and
// lists the point among those it works.
class MarkCraftingSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void MarkCharacters(platform::ecs::Entity point);
  void StartCrafting(platform::ecs::Entity character, const CraftResourcePoint& point);

  const PlayerService* playerService_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* points_ = nullptr;
  platform::ecs::Pool<CraftResourcePoint>* pointPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<CanCraft>* canCraftPool_ = nullptr;
  platform::ecs::Pool<IsCrafting>* craftingPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
