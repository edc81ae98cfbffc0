#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/ecs/System.h"

namespace game {

// The game's three system lists: the physics step, the frame and after the frame.
enum class SystemList { PhysicsStep, Frame, Late };

// One system at its place in its list. The table holds every system the game
// has, in list order; a new system is one more row at its place.
struct SystemRow {
  SystemList list;
  int position;  // 1-based place in the full list
  std::string_view name;
  std::function<std::unique_ptr<platform::ecs::ISystem>()> make;
};

// Rows of every list, each list in ascending position.
[[nodiscard]] std::span<const SystemRow> GameSystemRows();

}  // namespace game
