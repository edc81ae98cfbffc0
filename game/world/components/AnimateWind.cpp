/*
 * Registers the wind component and its wrapper during static initialisation, and draws the first
 * gust delay.
 */
#include "game/world/components/AnimateWind.h"

#include "platform/core/Random.h"

namespace game {

const platform::Registered AnimateWind::registration_ = platform::Reflect<AnimateWind>("AnimateWind")
                                                            .Field("minWindTime", &AnimateWind::minWindTime)
                                                            .Field("maxWindTime", &AnimateWind::maxWindTime)
                                                            .Register();
const platform::Registered AnimateWindWrapper::registration_ =
    brevix::RegisterComponentWrapper<AnimateWindWrapper>("AnimateWind");

// Needs the authored bounds in place first: 2 and 5 give a first delay from 2 to 5 seconds, and
// equal bounds a fixed one.
void Init(AnimateWind& component, platform::Random& random) {
  component.currentTimer = random.Range(component.minWindTime, component.maxWindTime);
}

}  // namespace game
