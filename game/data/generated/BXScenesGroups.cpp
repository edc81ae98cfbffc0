#include "game/data/generated/BXScenesGroups.h"

#include <array>

namespace game {

const brevix::BXScenesGroup BXScenesGroups::Levels{"c8254e55-b234-4faa-bb49-fa292aa37a51", "Levels"};

std::span<const brevix::BXScenesGroup* const> BXScenesGroups::Rows() {
  static constexpr std::array<const brevix::BXScenesGroup*, 1> rows{
      &Levels,
  };
  return rows;
}

}  // namespace game
