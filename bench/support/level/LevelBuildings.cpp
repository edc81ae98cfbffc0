/*
 * Reaches into the running game's entity world to raise its buildings and to count what stands in
 * the level. BuildEverything only files upgrade requests as components, which take effect as later
 * frames are stepped; TakeCensus reads the state as it is and changes nothing. Both get the world
 * through GameWorld.
 */
#include "bench/support/level/LevelBuildings.h"

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/IBXWorldsService.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/buildings/UpgradeRules.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/ResourcesStack.h"
#include "game/world/components/UpgradableBuilding.h"

namespace bench {

// The container is used without a null check, so the game's context must be up before this or
// either function below is called.
platform::ecs::World& GameWorld() {
  return brevix::BXContextRoot::Container()->Resolve<brevix::IBXWorldsService>()->Default();
}

void BuildEverything(std::optional<platform::ecs::Entity> except) {
  platform::ecs::World& world = GameWorld();
  auto& buildingPool = world.GetPool<game::UpgradableBuilding>();
  auto& requests = world.GetPool<game::CanBeUpgraded>();
  for (const platform::ecs::Entity entity : world.Filter<game::UpgradableBuilding>().End()) {
    if (except && entity == *except) continue;
    const game::UpgradableBuilding& building = buildingPool.Get(entity);
    // A building at its top level or with a request already waiting is passed over. Others are
    // asked for the levels they lack: one at level 1 of 3 gets a levelsCount of 2.
    if (building.currentLevel < game::MaxLevel(building) && !requests.Has(entity)) {
      requests.Add(entity).levelsCount = game::MaxLevel(building) - building.currentLevel;
    }
  }
}

LevelCensus TakeCensus() {
  platform::ecs::World& world = GameWorld();
  LevelCensus census;
  for (const platform::ecs::Entity entity : world.Filter<game::UpgradableBuilding, game::IsBuildingEvent>().End()) {
    // A signalled building that is still at level 0 adds nothing.
    census.buildingsBuilt += world.GetPool<game::UpgradableBuilding>().Get(entity).currentLevel >= 1 ? 1 : 0;
  }
  for (const platform::ecs::Entity entity : world.Filter<game::ResourcesStack>().End()) {
    census.coinsPiled += static_cast<int>(world.GetPool<game::ResourcesStack>().Get(entity).resourcesList.size());
  }
  for (const platform::ecs::Entity entity : world.Filter<game::CraftResource, brevix::SceneObjectRef>().End()) {
    // The reference yields null when its object is gone, and an inactive object is not counted
    // either, which leaves out the items that are switched off.
    const platform::GameObject* item = world.GetPool<brevix::SceneObjectRef>().Get(entity).instance.Get();
    census.items += item != nullptr && item->ActiveInHierarchy() ? 1 : 0;
  }
  census.entities = world.GetAliveEntitiesCount();
  return census;
}

}  // namespace bench
