/*
 * Turns elapsed frame time into coin orders. Tick advances a timer kept in each House and, once it
 * is due, adds CanSpawnMoney to the same entity. That component is the whole hand-over to
 * SpawnMoneySystem, which deletes it after the last coin.
 */
#include "game/world/house/HouseMoneyGenerationSystem.h"

#include <algorithm>

#include "framework/core/injection/BXEngineModule.h"
#include "game/world/components/IsBuildingEvent.h"
#include "platform/core/Engine.h"

namespace game {

const platform::Registered HouseMoneyGenerationSystem::registration_ =
    platform::Reflect<HouseMoneyGenerationSystem>("HouseMoneyGenerationSystem").Base<brevix::BXECSSystem>().Register();

void HouseMoneyGenerationSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "HouseMoneyGenerationSystem");
  platform::ecs::World& world = systems.GetWorld();
  // Excluding CanSpawnMoney keeps a house to one batch at a time and stops its timer until that
  // batch is gone.
  houses_ = &world.Filter<House, UpgradableBuilding, ResourcesStack, IsBuildingEvent>().Exc<CanSpawnMoney>().End();
  housePool_ = &world.GetPool<House>();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  stackPool_ = &world.GetPool<ResourcesStack>();
  spawnPool_ = &world.GetPool<CanSpawnMoney>();
}

void HouseMoneyGenerationSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : *houses_) {
    House& house = housePool_->Get(entity);
    const int level = buildingPool_->Get(entity).currentLevel;
    const auto levels =
        static_cast<int>(std::min(buildingPool_->Get(entity).upgradesData.size(), house.upgradesData.size()));
    if (level < 0 || level >= levels) continue;
    const HouseUpgradeData& data = house.upgradesData[static_cast<std::size_t>(level)];
    if (data.moneyGenerationDelay <= 0.0f) continue;
    // Tested before adding, so the batch is ordered one visit after the delay is reached: with a
    // delay of 2 and frames of 0.5, the fourth visit stores 2.0 and the fifth orders.
    if (house.currentMoneyGenerationTimer < data.moneyGenerationDelay) {
      house.currentMoneyGenerationTimer += frameTime;
      continue;
    }
    const ResourcesStack& stack = stackPool_->Get(entity);
    // A value of 5 with 8 of 10 places taken gives 2. An overfull pile gives a negative count,
    // handled like a full one.
    const int count =
        std::min(data.moneyGenerationValue, stack.maxResourcesCount - static_cast<int>(stack.resourcesList.size()));
    if (count > 0) {
      spawnPool_->Add(entity) = CanSpawnMoney{.SpawnCount = count, .Delay = kCoinInterval, .Timer = 0.0f};
      house.currentMoneyGenerationTimer = 0.0f;
    } else {
      house.currentMoneyGenerationTimer = data.moneyGenerationDelay * 0.5f;
    }
  }
}

}  // namespace game
