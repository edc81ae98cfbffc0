#include "game/world/tasks/GameTaskRecords.h"

namespace game {

namespace {
platform::Transform* TransformOf(const platform::ObjRef<platform::GameObject>& object) {
  platform::GameObject* found = object.Get();
  return found == nullptr ? nullptr : &found->GetTransform();
}
}  // namespace

const platform::Registered BuildGameTask::registration_ = platform::Reflect<BuildGameTask>("BuildGameTask")
                                                              .Base<IGameTask>()
                                                              .Field("taskIcon", &BuildGameTask::taskIcon)
                                                              .Field("buildingObject", &BuildGameTask::buildingObject)
                                                              .Field("taskDescription", &BuildGameTask::taskDescription)
                                                              .Register();

const platform::Registered ResourceCountGameTask::registration_ =
    platform::Reflect<ResourceCountGameTask>("ResourceCountGameTask")
        .Base<IGameTask>()
        .Field("taskIcon", &ResourceCountGameTask::taskIcon)
        .Field("resourceTag", &ResourceCountGameTask::resourceTag)
        .Field("targetCount", &ResourceCountGameTask::targetCount)
        .Field("taskDescription", &ResourceCountGameTask::taskDescription)
        .Register();
const platform::Registered CollectResourceGameTask::registration_ =
    platform::Reflect<CollectResourceGameTask>("CollectResourceGameTask").Base<ResourceCountGameTask>().Register();
const platform::Registered SellResourceGameTask::registration_ =
    platform::Reflect<SellResourceGameTask>("SellResourceGameTask").Base<ResourceCountGameTask>().Register();

const platform::Registered UpgradeBackpackGameTask::registration_ =
    platform::Reflect<UpgradeBackpackGameTask>("UpgradeBackpackGameTask")
        .Base<IGameTask>()
        .Field("taskIcon", &UpgradeBackpackGameTask::taskIcon)
        .Field("targetUpgradeLevel", &UpgradeBackpackGameTask::targetUpgradeLevel)
        .Field("taskDescription", &UpgradeBackpackGameTask::taskDescription)
        .Register();

const platform::Registered UpgradeBuildingGameTask::registration_ =
    platform::Reflect<UpgradeBuildingGameTask>("UpgradeBuildingGameTask")
        .Base<IGameTask>()
        .Field("taskIcon", &UpgradeBuildingGameTask::taskIcon)
        .Field("buildingObject", &UpgradeBuildingGameTask::buildingObject)
        .Field("targetUpgradeLevel", &UpgradeBuildingGameTask::targetUpgradeLevel)
        .Field("taskDescription", &UpgradeBuildingGameTask::taskDescription)
        .Register();

const platform::Registered UpgradeCraftToolGameTask::registration_ =
    platform::Reflect<UpgradeCraftToolGameTask>("UpgradeCraftToolGameTask")
        .Base<IGameTask>()
        .Field("taskIcon", &UpgradeCraftToolGameTask::taskIcon)
        .Field("craftToolTag", &UpgradeCraftToolGameTask::craftToolTag)
        .Field("targetUpgradeLevel", &UpgradeCraftToolGameTask::targetUpgradeLevel)
        .Field("taskDescription", &UpgradeCraftToolGameTask::taskDescription)
        .Register();

platform::Transform* BuildGameTask::GetNavigationTarget() const { return TransformOf(buildingObject); }

platform::Transform* UpgradeBuildingGameTask::GetNavigationTarget() const { return TransformOf(buildingObject); }

}  // namespace game
