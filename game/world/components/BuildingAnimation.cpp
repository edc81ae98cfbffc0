/*
 * Registers the step count and the animator switch as authored fields; currentStep is left out, so
 * it begins at its default of 0.
 */
#include "game/world/components/BuildingAnimation.h"

namespace game {

const platform::Registered BuildingAnimation::registration_ =
    platform::Reflect<BuildingAnimation>("BuildingAnimation")
        .Field("stepsCount", &BuildingAnimation::stepsCount)
        .Field("deactivateAnimator", &BuildingAnimation::deactivateAnimator)
        .Register();
const platform::Registered BuildingAnimationWrapper::registration_ =
    brevix::RegisterComponentWrapper<BuildingAnimationWrapper>("BuildingAnimation");

}  // namespace game
