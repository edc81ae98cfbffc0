/*
 * Registers the event key class with reflection, under BXType as its base.
 */
#include "framework/core/events/BXEvent.h"

namespace brevix {

const platform::Registered BXEvent::registration_ = platform::Reflect<BXEvent>("BXEvent").Base<BXType>().Register();

}  // namespace brevix
