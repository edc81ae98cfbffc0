#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourceDropped.h"
#include "game/world/components/CraftResourceReady.h"
#include "platform/core/MathTypes.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
class Tweens;
}  // namespace platform

namespace game {

// Frame: every item a point has just thrown out jumps once to a random spot
// beside where it appeared, at its point's height, and may be picked when it
// has landed.
class DropCraftResourceSystem final : public brevix::BXECSSystem {
 public:
  static constexpr float kJumpPower = 2.0f;
  static constexpr float kJumpDuration = 0.3f;

  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Throw(platform::ecs::Entity entity);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* items_ = nullptr;
  platform::ecs::Pool<CraftResource>* resourcePool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<CraftResourceDropped>* droppedPool_ = nullptr;
  platform::Vec3 _jumpOffset{0.0f};
  platform::Vec3 _jumpPosition{0.0f};

  platform::Engine* engine_ = nullptr;
  // Null without a tween engine: the effects are skipped.
  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
