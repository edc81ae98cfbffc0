#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "framework/core/events/BXEventsService.h"
#include "game/data/GameEvents.h"
#include "game/services/VibrationsService.h"
#include "game/world/components/UpgradableBuilding.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::world_test {

// One price entry of a level, for authoring buildings in tests.
struct Price {
  brevix::BXTag tag;
  int price = 0;
};

// The services the building systems use, over a real preference store, with
// the level's scene to put buildings in and the task events they send.
class BuildingsFixture : public WorldFixture, public game::testing::StoreFixture {
 protected:
  BuildingsFixture();

  // Binds what is not bound yet, injects, and lets the services finish their start.
  void Start();

  // A building in the level's scene with these level prices (entry k: the
  // price of level k; entry 0 is never read), each level with its own object.
  platform::GameObject& MakeBuildingObject(const std::string& name, const std::vector<std::vector<Price>>& levels,
                                           platform::Vec3 position = {0.0f, 0.0f, 0.0f});

  [[nodiscard]] UpgradableBuilding& Building(platform::ecs::Entity entity) {
    return World().GetPool<UpgradableBuilding>().Get(entity);
  }

  struct LevelEvent {
    platform::GameObject* building = nullptr;
    int level = 0;  // 1 for a build event
    friend bool operator==(const LevelEvent&, const LevelEvent&) = default;
  };

  platform::Scene& scene_;
  std::shared_ptr<brevix::BXEventsService> events_ = std::make_shared<brevix::BXEventsService>();
  std::shared_ptr<CraftResourcesService> resources_ = std::make_shared<CraftResourcesService>();
  std::shared_ptr<PlayerService> player_ = std::make_shared<PlayerService>();
  std::shared_ptr<SaveControllerService> saveController_ = std::make_shared<SaveControllerService>();
  std::vector<LevelEvent> levelEvents_;
  std::vector<brevix::BXTag> notEnough_;
};

}  // namespace game::world_test
