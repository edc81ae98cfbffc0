#include "game/data/generated/BXScreens.h"

#include <array>

namespace game {

const brevix::BXScreen BXScreens::Screens__Loading{"11728b8e-4500-4336-9b24-51fd72a006ff", "Screens/Loading"};
const brevix::BXScreen BXScreens::Screens__Game{"3e4130ba-3c2f-4f55-9796-9c049715d499", "Screens/Game"};
const brevix::BXScreen BXScreens::Screens__ResourceConversion{"6f425883-ac36-48a2-bdaf-4085033ab269", "Screens/ResourceConversion"};
const brevix::BXScreen BXScreens::Screens__UpgradePlayer{"ef54e28b-7809-4d26-9b96-8f08cf045dd2", "Screens/UpgradePlayer"};
const brevix::BXScreen BXScreens::Screens__Task{"c654a9ea-1008-4d9c-ba4d-db7b3c036557", "Screens/Task"};

std::span<const brevix::BXScreen* const> BXScreens::Rows() {
  static constexpr std::array<const brevix::BXScreen*, 5> rows{
      &Screens__Loading,
      &Screens__Game,
      &Screens__ResourceConversion,
      &Screens__UpgradePlayer,
      &Screens__Task,
  };
  return rows;
}

}  // namespace game
