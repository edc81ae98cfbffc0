#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/services/SaveControllerService.h"
#include "game/world/components/Elevator.h"
#include "game/world/components/UpdateLevel.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame, until the lift's saved state is loaded: the lift that took the
// player to the level reached starts with its platform at the upper floor.
// The position is not saved; it follows from the level reached.
class InitElevatorSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  const SaveControllerService* saves_ = nullptr;
  platform::ecs::Filter* lifts_ = nullptr;
  platform::ecs::Pool<Elevator>* elevatorPool_ = nullptr;
  platform::ecs::Pool<UpdateLevel>* levelPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
