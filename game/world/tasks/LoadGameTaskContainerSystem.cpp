/*
 * Restores saved task progress into every GameTasksContainer that has no IsLoaded tag yet. Setup
 * resolves the services and builds the filter, Tick passes each match to Load, and Load fills the
 * chain, announces its current task and adds the tag. The tag takes the entity out of the filter,
 * so later frames do not overwrite progress made since.
 */
#include "game/world/tasks/LoadGameTaskContainerSystem.h"

#include <string>

#include "framework/core/context/BXDebug.h"
#include "game/data/GameEvents.h"
#include "game/services/SaveKeys.h"

namespace game {

const platform::Registered LoadGameTaskContainerSystem::registration_ =
    platform::Reflect<LoadGameTaskContainerSystem>("LoadGameTaskContainerSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void LoadGameTaskContainerSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  events_ = container.Resolve<brevix::IBXEventsService>();
  save_ = container.Resolve<SaveService>();
  chains_ = &world.Filter<GameTasksContainer>().Exc<IsLoaded>().End();
  chainPool_ = &world.GetPool<GameTasksContainer>();
  loadedPool_ = &world.GetPool<IsLoaded>();
}

void LoadGameTaskContainerSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Without a save service nothing is tagged, so the chains stay unloaded.
  if (save_ == nullptr) return;
  for (const platform::ecs::Entity entity : *chains_) Load(entity);
}

void LoadGameTaskContainerSystem::Load(platform::ecs::Entity entity) {
  GameTasksContainer& chain = chainPool_->Get(entity);
  chain.currentTaskIndex = save_->Load<int>(SaveKeys::CurrentTaskIndex, 0);
  chain.currentTaskProgress = save_->Load<int>(SaveKeys::CurrentTaskProgress, 0);
  // The index only grows, so a negative one was never written by the chain: it starts again.
  if (chain.currentTaskIndex < 0) {
    brevix::BXDebug::LogWarning("The saved task index " + std::to_string(chain.currentTaskIndex) +
                                " is not a task; the chain starts at its first task");
    chain.currentTaskIndex = 0;
    chain.currentTaskProgress = 0;
  }
  // The index is no longer negative here, so the cast cannot wrap to a huge value. With 5 tasks an
  // index of 5 fails the test below: nothing is broadcast, yet the chain still counts as loaded.
  const auto index = static_cast<std::size_t>(chain.currentTaskIndex);
  if (index < chain.gameTasks.size() && events_ != nullptr) {
    GameEvents::UI_UpdateTaskProgress.Broadcast(*events_, chain.gameTasks[index].get(), chain.currentTaskProgress,
                                                 false);
  }
  loadedPool_->Add(entity);
}

}  // namespace game
