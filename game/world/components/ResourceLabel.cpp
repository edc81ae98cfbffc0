/*
 * Describes the label's authored part by name and registers its pool-resetting wrapper.
 */
#include "game/world/components/ResourceLabel.h"

namespace game {

// Of the two timers only waitTimer is reflected; timer, like the target, tag and count, is runtime
// state.
const platform::Registered ResourceLabel::registration_ =
    platform::Reflect<ResourceLabel>("ResourceLabel")
        .Field("resourceText", &ResourceLabel::resourceText)
        .Field("resourceIconImage", &ResourceLabel::resourceIconImage)
        .Field("canvasGroup", &ResourceLabel::canvasGroup)
        .Field("waitTimer", &ResourceLabel::waitTimer)
        .Register();
const platform::Registered ResourceLabelWrapper::registration_ =
    brevix::RegisterComponentWrapper<ResourceLabelWrapper>("ResourceLabel");

}  // namespace game
