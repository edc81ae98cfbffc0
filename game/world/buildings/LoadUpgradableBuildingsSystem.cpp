/*
 * Puts saved progress back onto buildings that have an id and are not loaded yet. Load reads the
 * record, requests the missing levels through CanBeUpgraded, tries the finished look, refills the
 * paid counts and adds IsLoaded, which takes the building out of the filter. A building without a
 * record is marked loaded as it stands. Buildings whose animator cannot be driven yet wait in
 * pendingFastBuilds_, which each Tick goes through before loading.
 */
#include "game/world/buildings/LoadUpgradableBuildingsSystem.h"

#include <algorithm>

#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/buildings/UpgradeRules.h"

namespace game {

const platform::Registered LoadUpgradableBuildingsSystem::registration_ =
    platform::Reflect<LoadUpgradableBuildingsSystem>("LoadUpgradableBuildingsSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void LoadUpgradableBuildingsSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  saveController_ = container.Resolve<SaveControllerService>();
  buildings_ = &world_->Filter<HasID, UpgradableBuilding>().Exc<IsLoaded>().End();
  idPool_ = &world_->GetPool<HasID>();
  buildingPool_ = &world_->GetPool<UpgradableBuilding>();
  loadedPool_ = &world_->GetPool<IsLoaded>();
  upgradePool_ = &world_->GetPool<CanBeUpgraded>();
  animationPool_ = &world_->GetPool<BuildingAnimation>();
  animatorPool_ = &world_->GetPool<AnimatorRef>();
  builtEventPool_ = &world_->GetPool<IsBuildingEvent>();
}

void LoadUpgradableBuildingsSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Retrying comes before loading, so a building queued below waits for the next tick instead of
  // being tried twice in this one.
  RetryFastBuilds();
  if (saveController_ == nullptr) return;
  for (const platform::ecs::Entity building : *buildings_) Load(building);
}

void LoadUpgradableBuildingsSystem::Load(platform::ecs::Entity entity) {
  UpgradableBuilding& building = buildingPool_->Get(entity);
  UpgradableBuildingContainer record;
  if (saveController_->GetUpgradableBuilding(idPool_->Get(entity).id, record)) {
    // A saved level the building no longer has (edited content, a damaged record) is brought within its levels.
    const int savedLevel = ClampLevel(building, record.currentLevel);
    if (!upgradePool_->Has(entity)) {
      // The request counts levels to add, not the level to reach: a saved level 3 on a building at
      // level 1 asks for 2, and a saved level below the current one asks for 0.
      upgradePool_->Add(entity).levelsCount = std::max(0, savedLevel - building.currentLevel);
    }
    // A packed handle is queued because the entity may be gone by the time its animator could run.
    if (savedLevel >= 1 && !TryFastBuild(entity)) pendingFastBuilds_.push_back(world_->PackEntity(entity));
    // The record replaces the paid counts rather than adding to them.
    building.currentResourceCounts.clear();
    for (const CurrentResourceCountContainer& paid : record.currentResourcesCounts) {
      building.currentResourceCounts[paid.resourceTagName] = paid.count;
    }
  }
  loadedPool_->Add(entity);
}

bool LoadUpgradableBuildingsSystem::TryFastBuild(platform::ecs::Entity building) {
  const AnimatorRef* animatorRef = animatorPool_->Find(building);
  // Without an animator reference or a construction animation there is nothing to wait for, so
  // true keeps the building off the waiting list.
  if (animatorRef == nullptr || !animationPool_->Has(building)) return true;
  platform::animation::IAnimator* animator = animatorRef->instance.Get();
  if (animator == nullptr || !animator->IsAnimatorActiveAndEnabled()) return false;
  if (animationPool_->Get(building).deactivateAnimator) {
    animator->SetAnimatorEnabled(false);
  } else {
    animator->SetTrigger(AnimatorHashStrings::FastBuild_t);
  }
  if (!builtEventPool_->Has(building)) builtEventPool_->Add(building);
  // BuildingAnimationSystem needs this component to pick the building up, so removing it stops
  // that system from writing a construction stage over the finished look.
  animationPool_->Del(building);
  return true;
}

void LoadUpgradableBuildingsSystem::RetryFastBuilds() {
  std::erase_if(pendingFastBuilds_, [this](platform::ecs::PackedEntity handle) {
    const auto building = platform::ecs::Unpack(world_, handle);
    // A building that died while waiting leaves the list as well.
    return !building || TryFastBuild(*building);
  });
}

}  // namespace game
