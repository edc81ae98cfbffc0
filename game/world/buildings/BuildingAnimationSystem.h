#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/BuildingAnimation.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Late: an unbuilt building's site shows the construction stage the units
// paid towards level 1 have reached (stages split the level-1 price evenly);
// a built one holds the last stage, and once its built state has been
// signalled it may switch its animator off. A site whose animator object is
// inactive keeps its last value until it is shown again.
class BuildingAnimationSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  // Switches the animator off once built, when the building asks for it.
  void StopWhenBuilt(platform::ecs::Entity entity, const BuildingAnimation& animation,
                     platform::animation::IAnimator& animator) const;

  platform::ecs::Filter* sites_ = nullptr;
  platform::ecs::Pool<BuildingAnimation>* animationPool_ = nullptr;
  platform::ecs::Pool<AnimatorRef>* animatorPool_ = nullptr;
  platform::ecs::Pool<UpgradableBuilding>* buildingPool_ = nullptr;
  platform::ecs::Pool<IsBuildingEvent>* builtPool_ = nullptr;

  static const platform::Registered registration_;
};

// The construction stage reached at level 0: the units paid (of every kind)
// over the units per stage, within [0, stepsCount]. A site with no stages, or
// one whose level-1 price is nothing, is at its last stage.
[[nodiscard]] float ConstructionStage(const UpgradableBuilding& building, int stepsCount);

}  // namespace game
