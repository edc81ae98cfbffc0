#pragma once

#include "framework/core/events/ServiceEvent.h"

namespace brevix {

// The events of the screen service.
template <class... Args>
using BXUIEvent = ServiceEvent<Args...>;
template <class... Args>
using BXUIEventSource = ServiceEventSource<Args...>;

}  // namespace brevix
