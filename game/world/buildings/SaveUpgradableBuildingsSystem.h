#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/SaveControllerService.h"
#include "game/world/components/HasID.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/UpdateLevel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame, last: writes the record of every loaded building that changed in
// this frame. A built building that advances the level reached stores that
// level in the same transaction, so the two never disagree after a restart;
// before it is built it stores none, so a restart cannot place the player on
// a floor that only the unbuilt building leads to.
class SaveUpgradableBuildingsSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  SaveControllerService* saveController_ = nullptr;
  platform::ecs::Filter* buildings_ = nullptr;
  platform::ecs::Pool<HasID>* idPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<NeedSave>* needSavePool_ = nullptr;
  platform::ecs::Pool<UpdateLevel>* updateLevelPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
