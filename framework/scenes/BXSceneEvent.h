#pragma once

#include "framework/core/events/ServiceEvent.h"
#include "framework/core/keys/BXScene.h"

namespace brevix {

// The events of the scene service, each with the scene's key.
using BXSceneEvent = ServiceEvent<const BXScene&>;
using BXSceneEventSource = ServiceEventSource<const BXScene&>;

}  // namespace brevix
