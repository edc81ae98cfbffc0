/*
 * Registers the interface so that effects can name it as a base.
 */
#include "framework/ui/animations/IBXScreenAnimation.h"

namespace brevix {

const platform::Registered IBXScreenAnimation::registration_ =
    platform::Reflect<IBXScreenAnimation>("IBXScreenAnimation").Register();

}  // namespace brevix
