/*
 * Turns an object's address into the address of one of its base classes by a depth-first walk over
 * the registered bases, while a companion query compares class ids alone and needs no object.
 */
#include "framework/core/events/RegisteredUpcast.h"

#include "platform/core/TypeRegistry.h"

namespace brevix::events_detail {

const void* RegisteredUpcast(const void* self, platform::TypeId from, platform::TypeId to) {
  if (from == to) return self;
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().Find(from);
  if (info == nullptr) return nullptr;
  for (const platform::BaseInfo& base : info->bases) {
    // The upcast only adjusts the address; it never writes through it.
    const void* up = base.upcast(const_cast<void*>(self));
    // Each level passes on the already adjusted address; null only rules out this branch.
    if (const void* found = RegisteredUpcast(up, base.id, to)) return found;
  }
  return nullptr;
}

bool IsRegisteredBase(platform::TypeId from, platform::TypeId to) {
  return platform::TypeRegistry::Instance().IsAssignable(from, to);
}

}  // namespace brevix::events_detail
