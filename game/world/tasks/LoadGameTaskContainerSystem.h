#pragma once

#include "framework/core/events/IBXEventsService.h"
#include "framework/entities/BXECSSystem.h"
#include "game/services/SaveService.h"
#include "game/world/components/GameTasksContainer.h"
#include "game/world/components/IsLoaded.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame, directly before the task chain: a level's chain takes its saved
// index and progress once and shows its current task, without advancing it.
class LoadGameTaskContainerSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Load(platform::ecs::Entity entity);

  brevix::IBXEventsService* events_ = nullptr;
  const SaveService* save_ = nullptr;
  platform::ecs::Filter* chains_ = nullptr;
  platform::ecs::Pool<GameTasksContainer>* chainPool_ = nullptr;
  platform::ecs::Pool<IsLoaded>* loadedPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
