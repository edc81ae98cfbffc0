/*
 * Registers the navigation arrow and its wrapper; only the graphic is reflected, because the
 * current target changes at run time.
 */
#include "game/world/components/NavigationArrow.h"

namespace game {

const platform::Registered NavigationArrow::registration_ =
    platform::Reflect<NavigationArrow>("NavigationArrow").Field("graphic", &NavigationArrow::graphic).Register();
const platform::Registered NavigationArrowWrapper::registration_ =
    brevix::RegisterComponentWrapper<NavigationArrowWrapper>("NavigationArrow");

}  // namespace game
