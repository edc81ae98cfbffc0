/*
 * Registers the full-stack label component and its wrapper during static initialisation; the label
 * object is its one authored value.
 */
#include "game/world/components/ResourcesStackMaxLabel.h"

namespace game {

const platform::Registered ResourcesStackMaxLabel::registration_ =
    platform::Reflect<ResourcesStackMaxLabel>("ResourcesStackMaxLabel")
        .Field("labelObject", &ResourcesStackMaxLabel::labelObject)
        .Register();
const platform::Registered ResourcesStackMaxLabelWrapper::registration_ =
    brevix::RegisterComponentWrapper<ResourcesStackMaxLabelWrapper>("ResourcesStackMaxLabel");

}  // namespace game
