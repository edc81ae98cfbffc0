#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CanSpawnMoney.h"
#include "game/world/components/House.h"
#include "game/world/components/ResourcesStack.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// Frame: a built house waits its level's delay, then orders a batch of coins
// of its level's size, cut to the room left in its pile. A full pile sends it
// back to wait half its delay. The timer rests while a batch is thrown; a
// level without a delay, or past the house's or its building's table, makes nothing.
class HouseMoneyGenerationSystem final : public brevix::BXECSSystem {
 public:
  static constexpr float kCoinInterval = 0.25f;  // seconds between two coins of a batch

  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* houses_ = nullptr;
  platform::ecs::Pool<House>* housePool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<ResourcesStack>* stackPool_ = nullptr;
  platform::ecs::Pool<CanSpawnMoney>* spawnPool_ = nullptr;

  platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
