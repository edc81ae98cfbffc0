/*
 * Walks a class's registered bases breadth-first, using the result vector as its own queue; each
 * level's cast chain is its child's chain plus one cast.
 */
#include "framework/core/reflection/ClassLevels.h"

#include <algorithm>

namespace brevix {

std::vector<ClassLevel> ClassLevels(platform::TypeId id) {
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  std::vector<ClassLevel> levels;
  const platform::ClassInfo* first = registry.Find(id);
  if (first == nullptr) return levels;
  levels.push_back({first, {}});
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (const platform::BaseInfo& base : levels[i].info->bases) {
      const platform::ClassInfo* info = registry.Find(base.id);
      // An unregistered base is passed over, and so are ancestors reachable only through it.
      if (info == nullptr) continue;
      const bool seen = std::any_of(levels.begin(), levels.end(), [&](const ClassLevel& l) { return l.info == info; });
      if (seen) continue;
      // The chain is copied into a local first, because push_back may move the elements of levels.
      ClassLevel level{info, levels[i].upcasts};
      level.upcasts.push_back(base.upcast);
      levels.push_back(std::move(level));
    }
  }
  return levels;
}

}  // namespace brevix
