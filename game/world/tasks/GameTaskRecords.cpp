/*
 * Registers the level task kinds for reflection and resolves the places that building tasks point
 * to. RegisterGameTask wraps a kind's own fields between the shared icon and description, while
 * the collect and sell kinds add no fields and build on the registration of ResourceCountGameTask.
 * The registrations are static objects, initialised from top to bottom within this source, so that
 * base comes before the two kinds that name it.
 */
#include "game/world/tasks/GameTaskRecords.h"

#include <utility>

namespace game {

namespace {

// Gives null for an empty or dead reference, which GameTasksSystem takes as having no place to
// point at.
platform::Transform* TransformOf(const platform::ObjRef<platform::GameObject>& object) {
  platform::GameObject* found = object.Get();
  return found == nullptr ? nullptr : &found->GetTransform();
}

// Registers a task kind with the icon first and the description last around
// the fields `addOwnFields` adds: the order level files are written in, which
// the scene writer keeps.
template <class Task, class AddOwnFields>
platform::Registered RegisterGameTask(std::string name, AddOwnFields addOwnFields) {
  platform::Reflect<Task> reflect(std::move(name));
  // The base named here is IGameTask, not DescribedGameTask, so the icon and description must be
  // registered through the concrete Task. The template keyword is needed because the type of
  // reflect depends on Task.
  reflect.template Base<IGameTask>().template Field<Sprite>("taskIcon", &Task::taskIcon);
  // The callback takes the builder by reference, so its fields land on this same registration,
  // between the icon and the description.
  addOwnFields(reflect);
  return reflect.template Field<std::string>("taskDescription", &Task::taskDescription).Register();
}

}  // namespace

const platform::Registered BuildGameTask::registration_ = RegisterGameTask<BuildGameTask>(
    "BuildGameTask", [](auto& task) { task.Field("buildingObject", &BuildGameTask::buildingObject); });

const platform::Registered ResourceCountGameTask::registration_ =
    RegisterGameTask<ResourceCountGameTask>("ResourceCountGameTask", [](auto& task) {
      task.Field("resourceTag", &ResourceCountGameTask::resourceTag)
          .Field("targetCount", &ResourceCountGameTask::targetCount);
    });
// Has no fields of its own: the tag and the count are registered with ResourceCountGameTask. The
// separate type still matters, since GameTasksSystem tells collecting from selling by
// dynamic_cast.
const platform::Registered CollectResourceGameTask::registration_ =
    platform::Reflect<CollectResourceGameTask>("CollectResourceGameTask").Base<ResourceCountGameTask>().Register();
const platform::Registered SellResourceGameTask::registration_ =
    platform::Reflect<SellResourceGameTask>("SellResourceGameTask").Base<ResourceCountGameTask>().Register();

const platform::Registered UpgradeBackpackGameTask::registration_ = RegisterGameTask<UpgradeBackpackGameTask>(
    "UpgradeBackpackGameTask",
    [](auto& task) { task.Field("targetUpgradeLevel", &UpgradeBackpackGameTask::targetUpgradeLevel); });

const platform::Registered UpgradeBuildingGameTask::registration_ =
    RegisterGameTask<UpgradeBuildingGameTask>("UpgradeBuildingGameTask", [](auto& task) {
      // The call order fixes the field order, so moving these two would change the layout relative
      // to level files.
      task.Field("buildingObject", &UpgradeBuildingGameTask::buildingObject)
          .Field("targetUpgradeLevel", &UpgradeBuildingGameTask::targetUpgradeLevel);
    });

const platform::Registered UpgradeCraftToolGameTask::registration_ =
    RegisterGameTask<UpgradeCraftToolGameTask>("UpgradeCraftToolGameTask", [](auto& task) {
      task.Field("craftToolTag", &UpgradeCraftToolGameTask::craftToolTag)
          .Field("targetUpgradeLevel", &UpgradeCraftToolGameTask::targetUpgradeLevel);
    });

platform::Transform* BuildGameTask::GetNavigationTarget() const { return TransformOf(buildingObject); }

platform::Transform* UpgradeBuildingGameTask::GetNavigationTarget() const { return TransformOf(buildingObject); }

}  // namespace game
