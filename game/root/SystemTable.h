#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/ecs/System.h"
#include "platform/ecs/Systems.h"

namespace game {

// The game's three system lists: the physics step, the frame and after the frame.
enum class SystemList { PhysicsStep, Frame, Late };

// One system at its place in its list.
struct SystemRow {
  SystemList list;
  int position;  // 1-based place in the list once every system of the game is in it
  std::string_view name;
  std::unique_ptr<platform::ecs::ISystem> (*make)();
};

template <class System>
[[nodiscard]] std::unique_ptr<platform::ecs::ISystem> MakeSystem() {
  return std::make_unique<System>();
}

// The rows of the game's systems, each list in ascending position.
[[nodiscard]] std::span<const SystemRow> GameSystemRows();

// Adds the systems of `list`, in the order of `rows`.
void AddSystems(std::span<const SystemRow> rows, SystemList list, platform::ecs::Systems& systems);

}  // namespace game
