/*
 * Numbers component types from 0 upwards; the atomic increment keeps concurrent callers' numbers
 * distinct.
 */
#include "platform/ecs/ComponentType.h"

#include <atomic>

namespace platform::ecs {

ComponentTypeId NextComponentTypeId() {
  static std::atomic<ComponentTypeId> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform::ecs
