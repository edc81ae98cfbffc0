#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/DestroyWheelEvent.h"
#include "game/world/components/StationWheelAnimation.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/animation/IAnimator.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a loaded wheel's models follow its level. Its first run shows the
// restored model built at once; going from 0 to 1 builds model 1; a later
// level first plays the old model's destroy animation and builds the new one
// once that animation's "DestroyWheelEvent" has come back. Model k belongs to
// wheel level k + 1.
class StationWheelAnimationSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Animate(platform::ecs::Entity wheel, StationWheelAnimation& animation, int level);
  // The animator of model `index`; none (and a warning once) outside the authored list.
  platform::animation::IAnimator* Model(const StationWheelAnimation& animation, int index);

  platform::ecs::Filter* wheels_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<StationWheelAnimation>* animationPool_ = nullptr;
  platform::ecs::Pool<DestroyWheelEvent>* destroyedPool_ = nullptr;
  bool warned_ = false;

  static const platform::Registered registration_;
};

}  // namespace game
