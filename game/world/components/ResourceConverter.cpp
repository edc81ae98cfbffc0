/*
 * Registers a component without fields, together with its wrapper, so that scene objects can carry
 * it as a plain marker.
 */
#include "game/world/components/ResourceConverter.h"

namespace game {

const platform::Registered ResourceConverter::registration_ =
    platform::Reflect<ResourceConverter>("ResourceConverter").Register();
const platform::Registered ResourceConverterWrapper::registration_ =
    brevix::RegisterComponentWrapper<ResourceConverterWrapper>("ResourceConverter");

}  // namespace game
