/*
 * Registers the wheel animators and their wrapper; the previous level and the two flags are
 * runtime state and stay unreflected.
 */
#include "game/world/components/StationWheelAnimation.h"

namespace game {

const platform::Registered StationWheelAnimation::registration_ =
    platform::Reflect<StationWheelAnimation>("StationWheelAnimation")
        .Field("animators", &StationWheelAnimation::animators)
        .Register();
const platform::Registered StationWheelAnimationWrapper::registration_ =
    brevix::RegisterComponentWrapper<StationWheelAnimationWrapper>("StationWheelAnimation");

}  // namespace game
