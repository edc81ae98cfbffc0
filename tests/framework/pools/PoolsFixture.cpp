/*
 * Supplies the world the pool tests run in: component registrations, builders for pool data, and a
 * fixture that wires services into a container. Builders turn keys and sizes into a database,
 * which StartWith binds along with the scene and world services before injection sets the pool
 * service going. From then on nothing advances unless a test steps the engine, directly or through
 * the load and unload helpers. Callbacks and a log listener count spawns, despawns and errors
 * along the way. Teardown runs in a fixed order, objects first.
 */
#include "PoolsFixture.h"

#include <utility>

#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/keys/Guid.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/pools/IBXPoolRemove.h"
#include "platform/core/Log.h"

namespace brevix::pools_test {

// These static members are initialized when the test program starts, so the types are registered
// before a fixture loads a template.
const platform::Registered PoolTestRemovable::registration_ =
    platform::Reflect<PoolTestRemovable>("PoolTestRemovable").Field("value", &PoolTestRemovable::value).Register();
const platform::Registered PoolTestRemovable::poolRemove_ = RegisterPoolRemove<PoolTestRemovable>();
// This type is registered for pool removal but not for reflection, because it is added in code and
// not read from a template.
const platform::Registered PoolTestMark::poolRemove_ = RegisterPoolRemove<PoolTestMark>();
const platform::Registered PoolTestKeep::registration_ =
    platform::Reflect<PoolTestKeep>("PoolTestKeep").Field("amount", &PoolTestKeep::amount).Register();
const platform::Registered PoolTestCounter::registration_ =
    platform::Reflect<PoolTestCounter>("PoolTestCounter").Field("count", &PoolTestCounter::count).Register();
const platform::Registered PoolTestView::registration_ =
    platform::Reflect<PoolTestView>("PoolTestView").Base<BXView>().Register();
const platform::Registered PoolTestResetProbe::registration_ =
    platform::Reflect<PoolTestResetProbe>("PoolTestResetProbe")
        .Base<platform::Behaviour>()
        .Base<IBXPoolReset>()
        .Register();

std::shared_ptr<BXPrefabData> PrefabData(const std::string& templateKey, int maxPoolSize, int spawnOnInitCount) {
  auto data = std::make_shared<BXPrefabData>(platform::TemplateRef(templateKey));
  // The one size serves as both default capacity and maximum.
  data->SetSizes(maxPoolSize, maxPoolSize, spawnOnInitCount);
  return data;
}

std::shared_ptr<BXSplitPrefabData> SplitData(const std::string& templateKey, int maxPoolSize, int spawnOnInitCount,
                                             std::vector<BXPoolSceneData> scenes) {
  auto data = std::make_shared<BXSplitPrefabData>(platform::TemplateRef(templateKey), std::move(scenes));
  data->SetSizes(maxPoolSize, maxPoolSize, spawnOnInitCount);
  return data;
}

BXPrefabsGroupContainer Group(const std::string& name,
                              std::vector<std::pair<BXPrefab, std::shared_ptr<const BXPrefabData>>> entries) {
  std::vector<BXPrefabContainer> containers;
  // Binding by reference lets the data pointer be moved out of the by-value argument.
  for (auto& [key, data] : entries) {
    // The key's name must start with the group's name and a slash, because the cut is made by
    // length alone. A name shorter than the group's name plus one makes substr throw.
    containers.emplace_back(key.Name().substr(name.size() + 1), key.Id(), std::move(data));
  }
  return BXPrefabsGroupContainer(name, NewGuidText(), std::move(containers));
}

std::shared_ptr<BXPoolsDatabase> Database(std::vector<BXPrefabsGroupContainer> groups) {
  return std::make_shared<BXPoolsDatabase>(std::move(groups));
}

// Tests assert these sizes directly, for example 3 idle items at start, or 2 idle and at most 4
// for Split in Level A, so a change here has to be carried into them.
std::shared_ptr<BXPoolsDatabase> MakeDefaultPoolsDatabase() {
  return Database(
      {Group("Items", {{kItem, PrefabData("templates/Item.json", 10, 3)},
                       {kPlain, PrefabData("templates/Plain.json", 2, 0)},
                       {kSplit, SplitData("templates/Split.json", 10, 1,
                                          {BXPoolSceneData(kLevelA, 4, 4, 2), BXPoolSceneData(kLevelA, 1, 1, 5),
                                           BXPoolSceneData(kLevelB)})}})});
}

namespace {

BXSceneContainer SceneEntry(const BXScene& key, const std::string& path) {
  // For "Levels/Level A" the slash is at 6 and the text from 7 on is "Level A". Without a slash,
  // npos plus one wraps to 0 and the whole name is kept.
  const std::string bare = key.Name().substr(key.Name().find('/') + 1);
  return BXSceneContainer(bare, key.Id(), BXSceneAsset(bare, path));
}

}  // namespace

PoolsFixture::PoolsFixture() : store(engine, TS_SOURCE_DIR "/tests/framework/pools/data") {
  // The entity mapping is static and outlives a test, so what an earlier one left in it is cleared
  // first.
  BXEntityMappingService::Clean();
  platform::Log::SetEcho(false);
  logListener_ = platform::Log::AddListener([this](const platform::LogEntry& entry) {
    // Warnings and plain messages are not counted.
    if (entry.level == platform::LogLevel::Error || entry.level == platform::LogLevel::Exception) ++errors;
  });
}

PoolsFixture::~PoolsFixture() {
  // Every behaviour goes while the services it talks to still exist.
  engine.DestroyEverything();
  container.reset();
  worlds_.reset();
  // The listener captures this fixture, so it must go before the fixture does; removing it after
  // the services are gone still counts errors logged while they shut down.
  platform::Log::RemoveListener(logListener_);
  platform::Log::SetEcho(true);
}

void PoolsFixture::StartWith(std::shared_ptr<BXPoolsDatabase> database, std::shared_ptr<BXPoolServiceBase> service) {
  container = std::make_unique<BXContainer>();
  BindEngineModule(*container, engine);
  BindEngineModule(*container, store);
  worlds_ = std::make_shared<BXWorldsService>();
  container->Bind<IBXWorldsService>(worlds_);
  container->Bind(std::make_shared<BXScenesDatabase>(std::vector<BXScenesGroupContainer>{BXScenesGroupContainer(
      "Levels", "c8254e55-b234-4faa-bb49-fa292aa37a51",
      {SceneEntry(kLevelA, "scenes/Levels/Level A.json"), SceneEntry(kLevelB, "scenes/Levels/Level B.json"),
       SceneEntry(kLevelC, "scenes/Levels/Level C.json"), SceneEntry(kBrokenScene, "scenes/Broken.json")})}));
  auto scenes = std::make_shared<BXScenesService>();
  // The container shares ownership of the service, so this raw pointer is good only as long as the
  // container lives. The same holds for pools_ below.
  scenes_ = scenes.get();
  container->Bind<IBXScenesService>(scenes);
  container->Bind(std::move(database));
  // The counters must be attached before injection, since prewarmed objects are reported as spawns
  // too. Adding to the existing list keeps the handlers it already had. A call counts as failed if
  // either the flag is false or the object is null.
  service->SetOnPoolSpawn(service->OnPoolSpawn() + [this](platform::GameObject* object, bool spawned) {
    ++spawnCalls;
    if (!spawned || object == nullptr) ++failedSpawnCalls;
  });
  service->SetOnPoolDespawn(service->OnPoolDespawn() + [this](platform::GameObject&) { ++despawnCalls; });
  // The pointer has to be taken before the next line moves the service away.
  pools_ = service.get();
  container->Bind<IBXPoolsService>(std::move(service));
  container->Inject();
}

BXSplitPoolService& PoolsFixture::StartAndWait(std::shared_ptr<BXPoolsDatabase> database) {
  BXSplitPoolService& service = Start(std::move(database));
  // This waits for the global pools only; scene pools are built later, with their scenes.
  StepUntil([&] { return service.IsPreInitialized(); });
  // EXPECT is used because ASSERT can only appear in a function returning void; a start-up that
  // takes too long fails the test but still returns the service.
  EXPECT_TRUE(service.IsPreInitialized());
  return service;
}

int PoolsFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
  int frames = 0;
  // The condition is tested before the first step, so 0 is returned if it already holds. Reaching
  // the limit is not reported: a return of 60 can mean success on the last frame or none, so
  // callers check the condition again.
  while (!done() && frames < maxFrames) {
    engine.Step();
    ++frames;
  }
  return frames;
}

void PoolsFixture::Steps(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step();
}

void PoolsFixture::LoadScene(const BXScene& scene) {
  scenes_->LoadScene(scene, false, nullptr);
  // The wait ends when the scene service is done, whether or not the load succeeded, and pools for
  // the scene may still be under construction then.
  StepUntil([&] { return !scenes_->IsLoading(); });
}

void PoolsFixture::UnloadScene(const BXScene& scene) {
  scenes_->UnloadScene(scene, nullptr);
  StepUntil([&] { return !scenes_->IsLoading(); });
}

platform::ecs::Entity PoolsFixture::EntityOf(const platform::GameObject& object) const {
  // -1 is what the caller gets back if no live entity is found.
  platform::ecs::Entity entity = -1;
  EXPECT_TRUE(BXEntityMappingService::GetEntity(object, &World(), entity)) << object.Name() << " has no live entity";
  return entity;
}

platform::GameObject* PoolsFixture::SpawnOrFail(const BXPrefab& key, const BXPrefabSpawnSettings& settings) {
  platform::GameObject* object = nullptr;
  // A failed spawn is recorded but does not stop the test, so the caller asserts on the pointer
  // where it must not be null.
  EXPECT_TRUE(Pools().Spawn(key, settings, object)) << "no object for " << key.Name();
  return object;
}

}  // namespace brevix::pools_test
