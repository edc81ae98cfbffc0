/*
 * Raises building levels on request, one pass per Tick over the entities holding both
 * UpgradableBuilding and CanBeUpgraded. Setup has to run first, because it fills the filter and
 * pool pointers that Tick and Upgrade use unchecked. A building at its last level keeps its
 * request, so later ticks visit it again.
 */
#include "game/world/buildings/UpgradeUpgradableBuildingSystem.h"

#include "game/world/buildings/BuildingLevelEvent.h"
#include "game/world/buildings/UpgradeRules.h"

namespace game {

const platform::Registered UpgradeUpgradableBuildingSystem::registration_ =
    platform::Reflect<UpgradeUpgradableBuildingSystem>("UpgradeUpgradableBuildingSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpgradeUpgradableBuildingSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  events_ = container.Resolve<brevix::IBXEventsService>();
  buildings_ = &world.Filter<UpgradableBuilding, CanBeUpgraded>().End();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  upgradePool_ = &world.GetPool<CanBeUpgraded>();
  interactPool_ = &world.GetPool<CanInteract>();
  needSavePool_ = &world.GetPool<NeedSave>();
  sceneObjectPool_ = &world.GetPool<brevix::SceneObjectRef>();
}

void UpgradeUpgradableBuildingSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity building : *buildings_) Upgrade(building);
}

void UpgradeUpgradableBuildingSystem::Upgrade(platform::ecs::Entity entity) {
  UpgradableBuilding& building = buildingPool_->Get(entity);
  // At the last level the request stays in place, as there is nothing to apply it to.
  if (building.currentLevel >= MaxLevel(building)) return;
  // Clamping lets a request overshoot: with a last level of 3, asking for 5 from level 2 ends at
  // 3.
  building.currentLevel = ClampLevel(building, building.currentLevel + upgradePool_->Get(entity).levelsCount);

  const brevix::SceneObjectRef* sceneObject = sceneObjectPool_->Find(entity);
  // An entity without a SceneObjectRef still sends the event, with a null object.
  SendBuildingLevelEvent(events_, sceneObject != nullptr ? sceneObject->instance.Get() : nullptr,
                         building.currentLevel);
  // Entry k belongs to level k, so level 2 turns on entry 2 and turns off the others; unset
  // entries are skipped.
  for (std::size_t k = 0; k < building.upgradesData.size(); ++k) {
    platform::GameObject* levelObject = building.upgradesData[k].buildingObject.Get();
    if (levelObject != nullptr) levelObject->SetActive(static_cast<int>(k) == building.currentLevel);
  }

  if (!needSavePool_->Has(entity)) needSavePool_->Add(entity);
  // Takes the entity out of the filter, so one request is applied once.
  upgradePool_->Del(entity);
  interactPool_->Del(entity);
}

}  // namespace game
