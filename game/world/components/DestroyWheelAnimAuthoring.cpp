#include "game/world/components/DestroyWheelAnimAuthoring.h"

namespace game {

const platform::Registered DestroyWheelAnimAuthoring::registration_ =
    RegisterAnimationEventAuthoring<DestroyWheelAnimAuthoring>("DestroyWheelAnimAuthoring");

}  // namespace game
