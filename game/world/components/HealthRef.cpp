/*
 * Registers the health data and its wrapper; only maxValue is reflected, because currentValue is
 * runtime state.
 */
#include "game/world/components/HealthRef.h"

namespace game {

const platform::Registered HealthRef::registration_ =
    platform::Reflect<HealthRef>("HealthRef").Field("maxValue", &HealthRef::maxValue).Register();
const platform::Registered HealthRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<HealthRefWrapper>("HealthRef");

}  // namespace game
