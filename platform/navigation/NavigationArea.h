#pragma once

#include <cstdint>
#include <string_view>

namespace platform::navigation {

// What a piece of navigation-static geometry is to walkers.
enum class NavigationArea : std::int32_t {
  // Ground, floors, ramps: its surfaces not steeper than the agent's slope are walkable.
  Walkable,
  // Buildings, fences, rocks of the scenery: solid, never walked on, cut out of
  // the walkable surface around it.
  NotWalkable,
};

[[nodiscard]] std::string_view ToString(NavigationArea area);

}  // namespace platform::navigation
