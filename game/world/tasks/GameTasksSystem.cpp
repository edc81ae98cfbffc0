/*
 * Drives a level's task chain from game events. A listener finds the current task through
 * CurrentChain, checks that the event fits its concrete type and target, and passes the new
 * progress to Accept, which saves it, informs the popup and lets CheckForNextGameTask move on. The
 * position in the chain lives in the GameTasksContainer component, and the system keeps just a
 * packed handle to its entity. Until Tick has found a loaded chain, and again once the index runs
 * past the last task, events are ignored.
 */
#include "game/world/tasks/GameTasksSystem.h"

#include "framework/core/tags/HasTag.h"
#include "framework/entities/BXEntityMappingService.h"
#include "game/data/GameEvents.h"
#include "game/services/SaveKeys.h"
#include "game/services/WriteTogetherIfSaved.h"
#include "game/world/tasks/GameTaskRecords.h"

namespace game {

const platform::Registered GameTasksSystem::registration_ =
    platform::Reflect<GameTasksSystem>("GameTasksSystem").Base<brevix::BXECSSystem>().Register();

void GameTasksSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  chains_ = &world_->Filter<GameTasksContainer, IsLoaded>().End();
  arrows_ = &world_->Filter<NavigationArrow>().End();
  chainPool_ = &world_->GetPool<GameTasksContainer>();
  arrowPool_ = &world_->GetPool<NavigationArrow>();
  buildingPool_ = &world_->GetPool<UpgradableBuilding>();
  cameraTargetPool_ = &world_->GetPool<CameraTarget>();
  events_ = container.Resolve<brevix::IBXEventsService>();
  save_ = container.Resolve<SaveService>();
  player_ = container.Resolve<PlayerService>();
  resources_ = container.Resolve<CraftResourcesService>();
  // Without an events service no listener is added, so tasks make no progress, though Tick still
  // picks up a chain.
  if (events_ == nullptr) return;
  brevix::IBXEventsService& events = *events_;
  // The lambdas capture this, so the system must stay at its address while they are subscribed;
  // the subscriptions are held in listeners_. They are added after the pools and services are set
  // because the handlers use those.
  listeners_.push_back(GameEvents::GameTask_UpdateCollectResourceTask.AddScopedListener(
      events, [this](const brevix::BXEvent&, const brevix::BXTag& tag, const int& count) {
        UpdateCollectResourceTask(tag, count);
      }));
  listeners_.push_back(GameEvents::GameTask_UpdateBuildTask.AddScopedListener(
      events, [this](const brevix::BXEvent&, platform::GameObject* const& building) { UpdateBuildTask(building); }));
  listeners_.push_back(GameEvents::GameTask_UpdateUpgradeBuildingTask.AddScopedListener(
      events, [this](const brevix::BXEvent&, platform::GameObject* const& building, const int& level) {
        UpdateUpgradeBuildingTask(building, level);
      }));
  listeners_.push_back(GameEvents::GameTask_UpdateSellResourceTask.AddScopedListener(
      events, [this](const brevix::BXEvent&, const brevix::BXTag& tag, const int& count) {
        UpdateSellResourceTask(tag, count);
      }));
  listeners_.push_back(GameEvents::GameTask_UpdateUpgradeBackpackTask.AddScopedListener(
      events, [this](const brevix::BXEvent&, const int& level) { UpdateUpgradeBackpackTask(level); }));
  listeners_.push_back(GameEvents::GameTask_UpdateUpgradeCraftToolTask.AddScopedListener(
      events, [this](const brevix::BXEvent&, const brevix::BXTag& tag, const int& level) {
        UpdateUpgradeCraftToolTask(tag, level);
      }));
  listeners_.push_back(
      GameEvents::UI_ClickTaskPopup.AddScopedListener(events, [this](const brevix::BXEvent&) { OnTaskPopupClick(); }));
}

void GameTasksSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Sticks with one chain for as long as its entity lives. After that the first loaded chain the
  // filter yields is taken, and with none found the old handle stays and CurrentChain returns
  // null.
  if (platform::ecs::IsAlive(world_, chainEntity_)) return;
  for (const platform::ecs::Entity entity : *chains_) {
    chainEntity_ = world_->PackEntity(entity);
    return;
  }
}

GameTasksContainer* GameTasksSystem::CurrentChain() {
  const auto entity = platform::ecs::Unpack(world_, chainEntity_);
  if (!entity || !chainPool_->Has(*entity)) return nullptr;
  GameTasksContainer& container = chainPool_->Get(*entity);
  // A chain that has run out counts as no chain, so the handlers can rely on a non-null current
  // task when they get a container.
  return CurrentTask(container) != nullptr ? &container : nullptr;
}

const IGameTask* GameTasksSystem::CurrentTask(const GameTasksContainer& container) {
  // Must come before the cast, which would turn -1 into a huge unsigned value. An index equal to
  // the size gives null as well, and that is how the end of the chain is recognised.
  if (container.currentTaskIndex < 0) return nullptr;
  const auto index = static_cast<std::size_t>(container.currentTaskIndex);
  return index < container.gameTasks.size() ? container.gameTasks[index].get() : nullptr;
}

void GameTasksSystem::UpdateCollectResourceTask(const brevix::BXTag& tag, int count) {
  GameTasksContainer* container = CurrentChain();
  if (container == nullptr) return;
  // Casting to the concrete type keeps sales out: a sell task shares the base class and the tag
  // field but fails this cast.
  const auto* task = dynamic_cast<const CollectResourceGameTask*>(CurrentTask(*container));
  if (task == nullptr || !brevix::BXExtensions::HasTag(task->resourceTag, tag)) return;
  // Adds the amount to what is there: progress 3 and a count of 2 make 5, which completes a task
  // with a target of 5.
  Accept(*container, container->currentTaskProgress + count);
}

void GameTasksSystem::UpdateSellResourceTask(const brevix::BXTag& tag, int count) {
  GameTasksContainer* container = CurrentChain();
  if (container == nullptr) return;
  const auto* task = dynamic_cast<const SellResourceGameTask*>(CurrentTask(*container));
  if (task == nullptr || !brevix::BXExtensions::HasTag(task->resourceTag, tag)) return;
  Accept(*container, container->currentTaskProgress + count);
}

void GameTasksSystem::UpdateBuildTask(const platform::GameObject* building) {
  GameTasksContainer* container = CurrentChain();
  // The null check on building matters: a task whose own reference is dead also yields null, and
  // the comparison below would then accept the event.
  if (container == nullptr || building == nullptr) return;
  const auto* task = dynamic_cast<const BuildGameTask*>(CurrentTask(*container));
  if (task == nullptr || task->buildingObject.Get() != building) return;
  Accept(*container, container->currentTaskProgress + 1);
}

void GameTasksSystem::UpdateUpgradeBuildingTask(const platform::GameObject* building, int level) {
  GameTasksContainer* container = CurrentChain();
  if (container == nullptr || building == nullptr) return;
  const auto* task = dynamic_cast<const UpgradeBuildingGameTask*>(CurrentTask(*container));
  // A level above the target counts too, so a jump from 2 to 4 completes a task for level 3. Lower
  // levels leave the progress untouched, as the target value of 1 stands for the whole upgrade,
  // not for its steps.
  if (task == nullptr || task->buildingObject.Get() != building || level < task->targetUpgradeLevel) return;
  Accept(*container, container->currentTaskProgress + 1);
}

void GameTasksSystem::UpdateUpgradeBackpackTask(int level) {
  GameTasksContainer* container = CurrentChain();
  if (container == nullptr) return;
  const auto* task = dynamic_cast<const UpgradeBackpackGameTask*>(CurrentTask(*container));
  if (task == nullptr || level < task->targetUpgradeLevel) return;
  Accept(*container, container->currentTaskProgress + 1);
}

void GameTasksSystem::UpdateUpgradeCraftToolTask(const brevix::BXTag& tag, int level) {
  GameTasksContainer* container = CurrentChain();
  if (container == nullptr) return;
  const auto* task = dynamic_cast<const UpgradeCraftToolGameTask*>(CurrentTask(*container));
  // The tool has to match before its level means anything; an upgrade of another tool leaves the
  // task as it is.
  if (task == nullptr || !brevix::BXExtensions::HasTag(task->craftToolTag, tag) || level < task->targetUpgradeLevel) {
    return;
  }
  Accept(*container, container->currentTaskProgress + 1);
}

void GameTasksSystem::OnTaskPopupClick() {
  if (GameTasksContainer* container = CurrentChain()) UpdateArrowNavigationTarget(CurrentTask(*container));
}

void GameTasksSystem::Accept(GameTasksContainer& container, int progress) {
  // The order matters: the popup has to show the finished count, such as 5 of 5, before
  // CheckForNextGameTask replaces the task and its progress.
  SetCurrentTaskProgress(container, progress);
  SendUpdateUIEvent(container, false);
  CheckForNextGameTask(container);
}

void GameTasksSystem::SetCurrentTaskIndex(GameTasksContainer& container, int index) {
  container.currentTaskIndex = index;
  // Without a save service the index still changes in memory and the chain goes on.
  if (save_ != nullptr) save_->Save<int>(SaveKeys::CurrentTaskIndex, index);
}

void GameTasksSystem::SetCurrentTaskProgress(GameTasksContainer& container, int progress) {
  container.currentTaskProgress = progress;
  if (save_ != nullptr) save_->Save<int>(SaveKeys::CurrentTaskProgress, progress);
}

void GameTasksSystem::SendUpdateUIEvent(const GameTasksContainer& container, bool isNewTask) {
  const IGameTask* task = CurrentTask(container);
  if (task == nullptr || events_ == nullptr) return;
  GameEvents::UI_UpdateTaskProgress.Broadcast(*events_, task, container.currentTaskProgress, isNewTask);
}

// Returns -1 when the object is gone, has no entity or is not an upgradable building. That is
// below any target of 0 or more, so such a building never makes a task count as done.
int GameTasksSystem::BuildingLevel(const platform::ObjRef<platform::GameObject>& building) const {
  const platform::GameObject* object = building.Get();
  platform::ecs::Entity entity = 0;
  if (object == nullptr || !brevix::BXEntityMappingService::GetEntity(*object, world_, entity)) return -1;
  return buildingPool_->Has(entity) ? buildingPool_->Get(entity).currentLevel : -1;
}

// Decides which tasks the advance skips, from the present state of the buildings and the player.
// Collect and sell tasks fall through to false: a collect task is instead measured against the
// wallet once reached, and a sell task starts from nothing.
bool GameTasksSystem::CheckTaskAlreadyCompleted(const IGameTask* task) const {
  if (const auto* build = dynamic_cast<const BuildGameTask*>(task)) return BuildingLevel(build->buildingObject) > 0;
  if (const auto* upgrade = dynamic_cast<const UpgradeBuildingGameTask*>(task)) {
    return BuildingLevel(upgrade->buildingObject) >= upgrade->targetUpgradeLevel;
  }
  if (const auto* backpack = dynamic_cast<const UpgradeBackpackGameTask*>(task)) {
    return player_ != nullptr && player_->GetBackpackLevel() >= backpack->targetUpgradeLevel;
  }
  if (const auto* tool = dynamic_cast<const UpgradeCraftToolGameTask*>(task)) {
    return player_ != nullptr && player_->GetCraftToolLevel(tool->craftToolTag) >= tool->targetUpgradeLevel;
  }
  return false;
}

// The index and the progress of the task it reaches are committed together
// (the index first), so a run cut short between the two writes never pairs
// a task with another task's progress. A collect task counts what the wallet
// already holds, and may be done at once: the nested run then moves on, and
// this run shows the task it reached once more.
void GameTasksSystem::CheckForNextGameTask(GameTasksContainer& container) {
  const IGameTask* current = CurrentTask(container);
  // Progress beyond the target is not carried over: 7 of 5 completes the task, and the next one
  // gets a fresh starting value.
  if (current == nullptr || container.currentTaskProgress < current->GetTaskTargetValue()) return;
  // Both flags are set inside advance and read right after WriteTogetherIfSaved, so advance has to
  // have finished when that call returns.
  bool ended = false;
  bool collecting = false;
  auto advance = [&] {
    do {
      // Steps at least once, then on past tasks already fulfilled. If task 1 is done and task 2
      // asks for a building that already stands, the index goes to 2 and then 3. At the end of the
      // chain it stays equal to the task count, and the progress is left unwritten.
      SetCurrentTaskIndex(container, container.currentTaskIndex + 1);
      if (CurrentTask(container) == nullptr) {
        ended = true;
        return;
      }
    } while (CheckTaskAlreadyCompleted(CurrentTask(container)));
    const auto* collect = dynamic_cast<const CollectResourceGameTask*>(CurrentTask(container));
    collecting = collect != nullptr;
    // Set after the skipping is over, so the progress belongs to the task finally reached. A
    // wallet of 8 against a collect target of 5 starts at 8 and is complete at once.
    SetCurrentTaskProgress(
        container, collecting && resources_ != nullptr ? resources_->GetResourceCount(collect->resourceTag) : 0);
  };
  WriteTogetherIfSaved(save_, advance);
  if (ended) {
    // The arrow has nothing left to point at once the chain is over.
    if (events_ != nullptr) GameEvents::UI_CloseTaskPopup.Broadcast(*events_);
    UpdateArrowNavigationTarget(nullptr);
    return;
  }
  // Returns at once if the wallet does not cover the target. Otherwise the nested run moves the
  // index forward, so the recursion is bounded by the length of the chain.
  if (collecting) CheckForNextGameTask(container);
  // Read again because the nested run may have changed the task, or ended the chain and closed the
  // popup, in which case nothing more is shown.
  const IGameTask* reached = CurrentTask(container);
  if (reached == nullptr) return;
  SendUpdateUIEvent(container, true);
  UpdateArrowNavigationTarget(reached);
}

void GameTasksSystem::UpdateArrowNavigationTarget(const IGameTask* task) {
  // Tasks without a place, such as collecting or a backpack upgrade, give null here, which clears
  // the arrows in the loop below.
  platform::Transform* target = task != nullptr ? task->GetNavigationTarget() : nullptr;
  for (const platform::ecs::Entity entity : *arrows_) {
    NavigationArrow& arrow = arrowPool_->Get(entity);
    arrow.currentTarget.Reset(target != nullptr ? &target->GetGameObject() : nullptr);
    // The camera is left alone when the arrow was cleared. If a CameraTarget is already present,
    // the arrow still turns to the new place but that look keeps its own settings, so repeated
    // taps on the popup do not add a second one.
    if (!arrow.currentTarget || cameraTargetPool_->Has(entity)) continue;
    CameraTarget& cameraTarget = cameraTargetPool_->Add(entity);
    cameraTarget.priority = kCameraTargetPriority;
    cameraTarget.disableByTime = true;
    cameraTarget.disableTime = kCameraTargetSeconds;
  }
}

}  // namespace game
