#pragma once

#include <vector>

#include "framework/entities/BXECSSystem.h"
#include "game/services/SaveControllerService.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/BuildingAnimation.h"
#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/HasID.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: restores each building with an id from its saved record once: the
// saved level is requested (and applied by the upgrade in the next frame),
// the paid counts are put back and the building is marked loaded at once. A
// built building also shows its finished look without the construction
// animation; when its animator is not running yet, only that waits, so an
// animator that never runs cannot keep the building from being loaded.
class LoadUpgradableBuildingsSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Load(platform::ecs::Entity building);
  // Whether the building is done with it: shown built, or no longer drivable by its construction animation.
  bool TryFastBuild(platform::ecs::Entity building);
  void RetryFastBuilds();

  SaveControllerService* saveController_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<HasID>* idPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<IsLoaded>* loadedPool_ = nullptr;
  platform::ecs::Pool<CanBeUpgraded>* upgradePool_ = nullptr;
  platform::ecs::Pool<BuildingAnimation>* animationPool_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;
  platform::ecs::Pool<IsBuildingEvent>* builtEventPool_ = nullptr;
  // Loaded built buildings whose animator was not running yet.
  std::vector<platform::ecs::PackedEntity> pendingFastBuilds_;

  static const platform::Registered registration_;
};

}  // namespace game
