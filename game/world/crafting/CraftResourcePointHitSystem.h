#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/GetCraftHit.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: takes the frame's hits off a point's health and plays its hit animation.
class CraftResourcePointHitSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // Health after a hit: never raised, never below 0.
  [[nodiscard]] static float HealthAfterHit(float currentHP, float hitPower);

 private:
  platform::ecs::Filter* points_ = nullptr;
  platform::ecs::Pool<CraftResourcePoint>* pointPool_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;
  platform::ecs::Pool<GetCraftHit>* getHitPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
