/*
 * Keeps the registered component types in one function-local list, created on first use, so static
 * registrations can add to it whatever order they run in; a repeated type is ignored.
 */
#include "framework/pools/IBXPoolRemove.h"

#include <algorithm>

namespace brevix {

namespace {

std::vector<platform::ecs::ComponentTypeId>& Types() {
  static std::vector<platform::ecs::ComponentTypeId> types;
  return types;
}

}  // namespace

void BXPoolRemoveTypes::Add(platform::ecs::ComponentTypeId type) {
  if (!Contains(type)) Types().push_back(type);
}

const std::vector<platform::ecs::ComponentTypeId>& BXPoolRemoveTypes::All() { return Types(); }

bool BXPoolRemoveTypes::Contains(platform::ecs::ComponentTypeId type) {
  return std::find(Types().begin(), Types().end(), type) != Types().end();
}

}  // namespace brevix
