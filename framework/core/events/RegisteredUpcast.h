#pragma once

#include "platform/core/TypeShape.h"

namespace brevix::events_detail {

// `self`, an object of class `from`, seen as its base `to`, following the
// bases the classes registered; null when `to` is not reached that way.
// `self` must not be null.
[[nodiscard]] const void* RegisteredUpcast(const void* self, platform::TypeId from, platform::TypeId to);

// Whether the registered bases lead from `from` to `to` (or they are the same class).
[[nodiscard]] bool IsRegisteredBase(platform::TypeId from, platform::TypeId to);

}  // namespace brevix::events_detail
