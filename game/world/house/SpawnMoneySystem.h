#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/services/CraftResourcesService.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/BoundsRef.h"
#include "game/world/components/CanSpawnMoney.h"
#include "game/world/components/House.h"
#include "game/world/components/IgnoreSorting.h"
#include "game/world/components/ResourcesStack.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
class Tweens;
}  // namespace platform

namespace game {

// Frame: a house with a batch to throw throws one coin per interval from its
// spawn point: the coin joins the end of the pile's list, is parented under
// the pile, grows, turns upright and jumps onto its cell; once it lands it
// may be picked. A coin the pool cannot give is tried again next frame.
class SpawnMoneySystem final : public brevix::BXECSSystem {
 public:
  static constexpr float kJumpPower = 5.0f;
  static constexpr float kJumpSeconds = 0.3f;
  static constexpr float kTurnSeconds = 0.3f;
  static constexpr float kGrowSeconds = 0.1f;

  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  // False when no coin could be thrown this frame.
  bool Throw(platform::Tweens& tweens, platform::ecs::Entity house);
  void Fly(platform::Tweens& tweens, platform::GameObject& coin, platform::ecs::PackedEntity handle,
           platform::Vec3 cell);

  brevix::IBXPoolsService* pools_ = nullptr;
  const CraftResourcesService* resources_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* houses_ = nullptr;
  platform::ecs::Pool<House>* housePool_ = nullptr;
  platform::ecs::Pool<ResourcesStack>* stackPool_ = nullptr;
  platform::ecs::Pool<CanSpawnMoney>* spawnPool_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;
  platform::ecs::Pool<BoundsRef>* boundsPool_ = nullptr;
  platform::ecs::Pool<IgnoreSorting>* ignorePool_ = nullptr;
  bool warned_ = false;

  platform::Engine* engine_ = nullptr;
  // Null without a tween engine: the effects are skipped.
  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
