/*
 * Sets up the services the building tests share and makes buildings in a scene. The constructor
 * binds the services and registers listeners that collect task events and resource shortages. A
 * derived fixture then adds its systems and calls Start, which injects and runs two frames.
 * MakeBuildingObject only prepares an object and its data, so a caller can attach more wrappers
 * before turning it into an entity.
 */
#include "BuildingsFixture.h"

#include "game/services/SettingsService.h"
#include "game/world/components/CanInteract.h"

namespace game::world_test {

// The scene is a reference member, so it has to be bound here in the initialiser list.
BuildingsFixture::BuildingsFixture() : scene_(engine.CreateScene("Levels/Level 1.json")) {
  Container().Bind<brevix::IBXEventsService>(events_);
  Container().Bind(game::testing::MakeCraftResourcesDatabase());
  Container().Bind(game::testing::MakeCraftToolsDatabase());
  Container().Bind(game::testing::MakeBackpackDatabase());
  Container().Bind(resources_);
  Container().Bind(Save());
  Container().Bind(player_);
  Container().Bind(saveController_);
  Container().Bind(std::make_shared<GameTaskService>());
  Container().Bind(std::make_shared<SettingsService>());
  // The haptics write to an outbox file in the test's own folder, and the function passed with
  // them returns the same 10.0 on each call.
  auto outbox = std::make_shared<platform::Outbox>(Folder() / "outbox.jsonl");
  Container().Bind(
      std::make_shared<VibrationsService>(std::make_shared<platform::HapticPresets>(outbox), [] { return 10.0; }));
  GameEvents::GameTask_UpdateBuildTask.AddListener(*events_,
                                                    [this](const brevix::BXEvent&, platform::GameObject* const& b) {
                                                      // A build event carries no level, so it is recorded
                                                      // as level 1. Both kinds of event share
                                                      // levelEvents_, which keeps them in the order they
                                                      // were sent.
                                                      levelEvents_.push_back({b, 1});
                                                    });
  GameEvents::GameTask_UpdateUpgradeBuildingTask.AddListener(
      *events_, [this](const brevix::BXEvent&, platform::GameObject* const& b, const int& level) {
        levelEvents_.push_back({b, level});
      });
  resources_->OnCraftResourceNotEnough.Listen([this](const brevix::BXTag& tag) { notEnough_.push_back(tag); });
}

// Needs the bindings to be complete, because injection hands the bound services to one another.
void BuildingsFixture::Start() {
  Container().Inject();
  // The wallet takes its saved counts a main-loop turn after start.
  Frames(2);
}

platform::GameObject& BuildingsFixture::MakeBuildingObject(const std::string& name,
                                                           const std::vector<std::vector<Price>>& levels,
                                                           platform::Vec3 position) {
  platform::GameObject& object = engine.CreateGameObject(name, &scene_);
  object.AddBehaviour<brevix::BXEntity>();
  object.GetTransform().SetPosition(position);
  UpgradableBuilding building;
  // The index is the level, so an empty price list still makes an entry and keeps later levels in
  // place. Three lists give levels 0, 1 and 2, each with a child object such as "Workshop level
  // 2".
  for (std::size_t k = 0; k < levels.size(); ++k) {
    BuildingUpgradeData level;
    level.buildingObject = &engine.CreateGameObject(name + " level " + std::to_string(k), object);
    for (const Price& price : levels[k]) level.upgradePricesData.push_back({price.tag, price.price});
    building.upgradesData.push_back(std::move(level));
  }
  // The finished data is set in one step after the loop, so the wrapper never holds a building
  // with only some of its levels.
  object.AddBehaviour<UpgradableBuildingWrapper>().SetValue(building);
  return object;
}

}  // namespace game::world_test
