#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/CraftPointRandomization.h"
#include "game/world/components/NeedCraftPointRandomize.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// Frame: gives a point that asks for it a random yaw and a random uniform
// size, so that respawned trees and rocks do not all look alike.
class CraftPointRandomizationSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* points_ = nullptr;
  platform::ecs::Pool<CraftPointRandomization>* randomizationPool_ = nullptr;
  platform::ecs::Pool<NeedCraftPointRandomize>* requestPool_ = nullptr;

  platform::Engine* engine_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
