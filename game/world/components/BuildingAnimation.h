#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Staged construction animation.
struct BuildingAnimation {
  int stepsCount = 0;
  bool deactivateAnimator = false;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  float currentStep = 0.0f;

 private:
  static const platform::Registered registration_;
};

// Authors BuildingAnimation on a scene object; read in scene files as "_BuildingAnimation".
class BuildingAnimationWrapper final : public brevix::BXComponent<BuildingAnimation> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
