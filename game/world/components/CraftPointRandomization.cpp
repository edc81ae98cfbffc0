/*
 * Registers the graphic to vary and its two scale bounds, plus the wrapper; bounds left out of a
 * scene stay at 0, so both need authoring.
 */
#include "game/world/components/CraftPointRandomization.h"

namespace game {

const platform::Registered CraftPointRandomization::registration_ =
    platform::Reflect<CraftPointRandomization>("CraftPointRandomization")
        .Field("graphicTransform", &CraftPointRandomization::graphicTransform)
        .Field("minScale", &CraftPointRandomization::minScale)
        .Field("maxScale", &CraftPointRandomization::maxScale)
        .Register();
const platform::Registered CraftPointRandomizationWrapper::registration_ =
    brevix::RegisterComponentWrapper<CraftPointRandomizationWrapper>("CraftPointRandomization");

}  // namespace game
