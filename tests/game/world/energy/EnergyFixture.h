#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/GameTaskService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveControllerService.h"
#include "game/world/components/Station.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::world_test {

// A world with the player service, and builders for stations, wheels and
// energy-limited buildings whose scene objects map to their entities.
class EnergyFixture : public WorldFixture, public game::testing::StoreFixture {
 protected:
  EnergyFixture();

  // An entity on a scene object of its own, so that level objects can name it.
  struct Made {
    platform::GameObject* object = nullptr;
    platform::ecs::Entity entity = -1;
  };
  Made MakeMapped(const std::string& name);

  // A wheel giving energies[k] at level k, standing at `level`.
  Made MakeWheel(const std::string& name, std::vector<int> energies, int level);
  // A station at `level` whose level objects are the wheels (entry 0 has none).
  Made MakeStation(const std::string& name, int level, const std::vector<Made>& wheels);
  // A building with `levels` levels, each with an object of its own, at `level`.
  Made MakeBuilding(const std::string& name, int levels, int level);

  [[nodiscard]] UpgradableBuilding& Building(platform::ecs::Entity entity) const {
    return World().GetPool<UpgradableBuilding>().Get(entity);
  }
  [[nodiscard]] platform::GameObject* LevelObject(platform::ecs::Entity entity, int level) const {
    return Building(entity).upgradesData[static_cast<std::size_t>(level)].buildingObject.Get();
  }

  std::shared_ptr<PlayerService> player_;
};

}  // namespace game::world_test
