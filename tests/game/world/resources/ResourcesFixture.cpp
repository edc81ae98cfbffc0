/*
 * Builds the services the gathering tests run against and gives those tests short ways to act on
 * them. The constructor binds databases, services and pools into one container, injects them, then
 * steps the engine until they report ready. After that a test takes items out of the pools, makes
 * characters and reaches their transforms through the ECS world. Collect events land in a list,
 * while haptics are counted from the lines of an outbox file. Teardown destroys the scene objects
 * before it drops the container.
 */
#include "ResourcesFixture.h"

#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/pools/BXPoolData.h"
#include "framework/pools/BXPoolsDatabase.h"
#include "framework/pools/BXPoolsService.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/services/PoolCallbacksService.h"
#include "game/services/VibrationsService.h"
#include "platform/services/HapticPresets.h"
#include "platform/services/Outbox.h"

namespace game::world_test {

namespace {

brevix::BXPrefabContainer Entry(const brevix::BXPrefab& prefab, const std::string& name, const std::string& file) {
  auto data = std::make_shared<brevix::BXPrefabData>(platform::TemplateRef("templates/" + file));
  data->SetSizes(200, 16, 0);
  return brevix::BXPrefabContainer(name, prefab.Id(), std::move(data));
}

// The pickups and the label sit in separate groups. Each Entry ties a template file to the id of
// its generated prefab constant, so a test can later ask Spawn for that same constant.
std::shared_ptr<brevix::BXPoolsDatabase> MakePoolsDatabase() {
  std::vector<brevix::BXPrefabContainer> items;
  items.push_back(Entry(BXPrefabs::Craft_Resource_Wood, "Wood", "Wood.json"));
  items.push_back(Entry(BXPrefabs::Craft_Resource_Rock, "Rock", "Rock.json"));
  items.push_back(Entry(BXPrefabs::Craft_Resource_Money, "Money", "Money.json"));
  std::vector<brevix::BXPrefabContainer> other;
  other.push_back(Entry(BXPrefabs::Other_Resource_Label, "Resource Label", "Label.json"));
  return std::make_shared<brevix::BXPoolsDatabase>(std::vector<brevix::BXPrefabsGroupContainer>{
      brevix::BXPrefabsGroupContainer("Craft Resource", "3c9e41d8-7b25-4f6a-a0d3-58e2b17c94f0", std::move(items)),
      brevix::BXPrefabsGroupContainer("Other", "9f0b6c2e-41d7-4e83-b5a9-c7d28e3f1a64", std::move(other))});
}

}  // namespace

ResourcesFixture::ResourcesFixture() {
  brevix::BindEngineModule(Container(), store_);
  brevix::BindEngineModule(Container(), tweens_);
  // Vibrations() reads this file back by the same name, so the two must change together.
  auto outbox = std::make_shared<platform::Outbox>(Folder() / "outbox.jsonl");
  player_ = std::make_shared<PlayerService>();
  wallet_ = std::make_shared<CraftResourcesService>();
  events_ = std::make_shared<brevix::BXEventsService>();
  Container().Bind(game::testing::MakeCraftResourcesDatabase());
  Container().Bind(game::testing::MakeCraftToolsDatabase());
  Container().Bind(game::testing::MakeBackpackDatabase());
  Container().Bind(MakePoolsDatabase());
  Container().Bind<brevix::IBXEventsService>(events_);
  auto pools = std::make_shared<brevix::BXPoolsService>();
  // The local shared pointer ends with the constructor, so pools_ relies on the container's
  // binding to keep the service alive.
  pools_ = pools.get();
  Container().Bind<brevix::IBXPoolsService>(pools);
  Container().Bind(std::make_shared<PoolCallbacksService>());
  Container().Bind(std::make_shared<SettingsService>());
  // The clock is a callback that reads now_ at each call, so a test moves time by assigning now_.
  Container().Bind(
      std::make_shared<VibrationsService>(std::make_shared<platform::HapticPresets>(outbox), [this] { return now_; }));
  Container().Bind(wallet_);
  Container().Bind(Save());
  Container().Bind(player_);
  Container().Bind(std::make_shared<SaveControllerService>());
  Container().Bind(std::make_shared<GameTaskService>());
  // Comes after the last Bind, so that the whole graph is in place when dependencies are filled
  // in.
  Container().Inject();
  // The wait ends at the first frame where all three are ready, or after 30 frames, so a load that
  // never finishes cannot hang the test.
  for (int frame = 0; frame < 30 && !(pools_->IsInitialized() && player_->IsSetUp() && wallet_->IsSetUp()); ++frame) {
    Frames(1);
  }
  EXPECT_TRUE(pools_->IsInitialized());
  EXPECT_TRUE(player_->IsSetUp());
  // Subscribed after the wait, so broadcasts made while the services start do not reach the list.
  GameEvents::GameTask_UpdateCollectResourceTask.AddListener(
      *events_, [this](const brevix::BXEvent&, const brevix::BXTag& tag, const int& amount) {
        collected.emplace_back(tag.Name(), amount);
      });
}

ResourcesFixture::~ResourcesFixture() {
  // Every behaviour goes while the pools, the tweens and the asset store still exist.
  engine.DestroyEverything();
  // This runs in the destructor's body because store_ and tweens_ are destroyed only after the
  // body ends.
  container_.reset();
}

platform::GameObject* ResourcesFixture::Spawn(const brevix::BXPrefab& prefab, platform::Vec3 position) {
  brevix::BXPrefabSpawnSettings settings;
  settings.Position = position;
  platform::GameObject* object = nullptr;
  // A failed expectation does not stop the test, so the caller gets null unless Spawn wrote to
  // object.
  EXPECT_TRUE(pools_->Spawn(prefab, settings, object)) << prefab.Name();
  return object;
}

platform::ecs::Entity ResourcesFixture::EntityOf(const platform::GameObject& object) const {
  platform::ecs::Entity entity = -1;
  EXPECT_TRUE(brevix::BXEntityMappingService::GetEntity(object, &World(), entity)) << object.Name();
  return entity;
}

platform::ecs::Entity ResourcesFixture::MakeCharacter(platform::Vec3 position) {
  platform::GameObject& object = MakeObject("Character");
  // The position is set before the entity is made, so whatever MakeEntity sets up already finds
  // the character in place.
  object.GetTransform().SetPosition(position);
  return MakeEntity(object);
}

// The entity must carry a TransformRef to a live transform, as the reference is followed without a
// check.
platform::Transform& ResourcesFixture::TransformOf(platform::ecs::Entity entity) const {
  return *World().GetPool<brevix::TransformRef>().Get(entity).instance.Get();
}

// Rereads the file on each call and counts matching lines, so three lines of which two hold the
// quoted preset name give 2.
int ResourcesFixture::Vibrations() const {
  int count = 0;
  for (const std::string& line : game::testing::ReadLines(Folder() / "outbox.jsonl")) {
    if (line.find("\"SoftImpact\"") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace game::world_test
