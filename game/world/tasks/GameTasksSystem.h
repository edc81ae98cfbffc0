#pragma once

#include <vector>

#include "framework/core/events/IBXEventsService.h"
#include "framework/core/tags/BXTag.h"
#include "framework/entities/BXECSSystem.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveService.h"
#include "game/world/components/CameraTarget.h"
#include "game/world/components/GameTasksContainer.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NavigationArrow.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Signal.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame, directly after the chain's loader: the level's task chain. The
// game's task events add to the current task's progress; a done task gives
// way to the next one that is not done yet; the index and the progress are
// saved together on every change; the task popup hears what to show, and
// the navigation arrows get the current task's place (the camera swings to
// it for two seconds). A tap on the popup points the arrows again.
class GameTasksSystem final : public brevix::BXECSSystem {
 public:
  // How long the camera looks at a task's place when an arrow gets it.
  static constexpr int kCameraTargetPriority = 10;
  static constexpr float kCameraTargetSeconds = 2.0f;

  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  // The chain's component while its entity lives, with its index inside the chain.
  GameTasksContainer* CurrentChain();
  [[nodiscard]] static const IGameTask* CurrentTask(const GameTasksContainer& container);

  void UpdateCollectResourceTask(const brevix::BXTag& tag, int count);
  void UpdateSellResourceTask(const brevix::BXTag& tag, int count);
  void UpdateBuildTask(const platform::GameObject* building);
  void UpdateUpgradeBuildingTask(const platform::GameObject* building, int level);
  void UpdateUpgradeBackpackTask(int level);
  void UpdateUpgradeCraftToolTask(const brevix::BXTag& tag, int level);
  void OnTaskPopupClick();

  // Accepts an achievement of the current task: the new progress, then the popup, then the advance.
  void Accept(GameTasksContainer& container, int progress);

  void SetCurrentTaskIndex(GameTasksContainer& container, int index);
  void SetCurrentTaskProgress(GameTasksContainer& container, int progress);
  void SendUpdateUIEvent(const GameTasksContainer& container, bool isNewTask);
  [[nodiscard]] bool CheckTaskAlreadyCompleted(const IGameTask* task) const;
  [[nodiscard]] int BuildingLevel(const platform::ObjRef<platform::GameObject>& building) const;
  void CheckForNextGameTask(GameTasksContainer& container);
  void UpdateArrowNavigationTarget(const IGameTask* task);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* chains_ = nullptr;
  platform::ecs::Filter* arrows_ = nullptr;
  platform::ecs::Pool<GameTasksContainer>* chainPool_ = nullptr;
  platform::ecs::Pool<NavigationArrow>* arrowPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<CameraTarget>* cameraTargetPool_ = nullptr;

  brevix::IBXEventsService* events_ = nullptr;
  SaveService* save_ = nullptr;
  const PlayerService* player_ = nullptr;
  const CraftResourcesService* resources_ = nullptr;

  platform::ecs::PackedEntity chainEntity_;
  std::vector<platform::Subscription> listeners_;

  static const platform::Registered registration_;
};

}  // namespace game
