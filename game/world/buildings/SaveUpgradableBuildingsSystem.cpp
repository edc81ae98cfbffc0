/*
 * Turns NeedSave marks into saved records: each tick hands every loaded, marked building to the
 * save controller under its HasID id, then takes the mark off, so that a building is written again
 * only once something marks it anew.
 */
#include "game/world/buildings/SaveUpgradableBuildingsSystem.h"

namespace game {

const platform::Registered SaveUpgradableBuildingsSystem::registration_ =
    platform::Reflect<SaveUpgradableBuildingsSystem>("SaveUpgradableBuildingsSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void SaveUpgradableBuildingsSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  saveController_ = container.Resolve<SaveControllerService>();
  // A marked building that is not loaded yet stays out of this filter and keeps its mark until it
  // is.
  buildings_ = &world.Filter<HasID, UpgradableBuilding, IsLoaded, NeedSave>().End();
  idPool_ = &world.GetPool<HasID>();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  needSavePool_ = &world.GetPool<NeedSave>();
  updateLevelPool_ = &world.GetPool<UpdateLevel>();
}

void SaveUpgradableBuildingsSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Without a save controller the marks stay in place, so no change is dropped as if it had been
  // written.
  if (saveController_ == nullptr) return;
  for (const platform::ecs::Entity entity : *buildings_) {
    const int id = idPool_->Get(entity).id;
    const UpgradableBuilding& building = buildingPool_->Get(entity);
    const UpdateLevel* updateLevel = updateLevelPool_->Find(entity);
    if (updateLevel != nullptr && building.currentLevel >= 1) {
      saveController_->SetUpgradableBuildingAndLevel(id, building, updateLevel->level);
    } else {
      saveController_->SetUpgradableBuilding(id, building);
    }
    needSavePool_->Del(entity);
  }
}

}  // namespace game
