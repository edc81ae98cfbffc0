#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/AnimateWind.h"
#include "game/world/components/AnimatorRef.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
}  // namespace platform

namespace game {

// After the frame: each wind timer counts down; the frame after it has run
// out its animator gets a gust ("Wind_t") and a new random wait within the
// entity's range.
class AnimateWindSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::Engine* engine_ = nullptr;
  platform::ecs::Filter* windy_ = nullptr;
  platform::ecs::Pool<AnimateWind>* windPool_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
