#pragma once

#include <vector>

#include "platform/core/TypeRegistry.h"

namespace brevix {

// One registered class of an object's lineage, with the casts that lead from
// the most derived class to it: applied in turn to a pointer to the most
// derived class, they give a pointer to this level's part of the object.
struct ClassLevel {
  const platform::ClassInfo* info = nullptr;
  std::vector<void* (*)(void*)> upcasts;

  [[nodiscard]] void* Adjust(void* mostDerived) const {
    for (auto upcast : upcasts) mostDerived = upcast(mostDerived);
    return mostDerived;
  }
};

// The class and every registered ancestor: the class first, then each base
// level in turn (breadth-first, each class once). Empty for an unregistered class.
[[nodiscard]] std::vector<ClassLevel> ClassLevels(platform::TypeId id);

}  // namespace brevix
