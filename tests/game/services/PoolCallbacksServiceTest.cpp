/*
 * Checks that PoolCallbacksService puts the Spawned mark on an object's entity when a pool hands
 * the object out, and takes it off when the object goes back. A scripted pool raises the callbacks
 * on demand, and the service hooks into them during injection. The mark lives in the entity world,
 * so an object needs a mapping to an entity before it can carry one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/BXWorldsService.h"
#include "game/services/PoolCallbacksService.h"
#include "platform/core/Engine.h"

namespace game::testing {
namespace {

// Hands out objects made beforehand and raises the callbacks as a pool does.
class ScriptedPools final : public platform::Object, public brevix::IBXPoolsService {
 public:
  // Set by the test before Spawn. Null plays a failed spawn.
  platform::GameObject* next = nullptr;

  [[nodiscard]] brevix::BXPoolSpawnCallback OnPoolSpawn() const override { return spawn_; }
  void SetOnPoolSpawn(brevix::BXPoolSpawnCallback callback) override { spawn_ = std::move(callback); }
  [[nodiscard]] brevix::BXPoolDespawnCallback OnPoolDespawn() const override { return despawn_; }
  void SetOnPoolDespawn(brevix::BXPoolDespawnCallback callback) override { despawn_ = std::move(callback); }
  [[nodiscard]] bool IsInitialized() const override { return true; }
  bool Spawn(const brevix::BXPrefab&, const brevix::BXPrefabSpawnSettings&, platform::GameObject*& object) override {
    object = next;
    // The callback is raised for a failed spawn too, with a null object and false, so handlers
    // have to cope with null. It runs before Spawn returns, so the caller already gets a marked
    // object.
    spawn_(object, object != nullptr);
    return object != nullptr;
  }
  bool Despawn(platform::GameObject* object) override {
    if (object == nullptr) return false;
    despawn_(*object);
    return true;
  }
  void DespawnAll() override {}

 private:
  brevix::BXPoolSpawnCallback spawn_;
  brevix::BXPoolDespawnCallback despawn_;
};

class PoolCallbacksServiceTest : public ::testing::Test {
 protected:
  platform::Engine engine;
  std::shared_ptr<brevix::BXWorldsService> worlds = std::make_shared<brevix::BXWorldsService>();
  std::shared_ptr<ScriptedPools> pools = std::make_shared<ScriptedPools>();
  std::shared_ptr<PoolCallbacksService> callbacks = std::make_shared<PoolCallbacksService>();
  brevix::BXContainer container;
  // Spawns seen by a handler the pools had before the service was injected.
  int earlierHandlerCalls = 0;

  void SetUp() override {
    // Added to the existing callback before Inject, so that the service finds a handler in place
    // that it must not replace.
    pools->SetOnPoolSpawn(pools->OnPoolSpawn() + [this](platform::GameObject*, bool) { ++earlierHandlerCalls; });
    container.Bind<brevix::IBXWorldsService>(worlds);
    container.Bind<brevix::IBXPoolsService>(pools);
    container.Bind<PoolCallbacksService>(callbacks);
    container.Inject();
  }
  // The mapping is static and would carry entries for destroyed objects into the next test.
  void TearDown() override { brevix::BXEntityMappingService::Clean(); }

  platform::GameObject& MappedObject() {
    platform::GameObject& object = engine.CreateGameObject("item");
    platform::ecs::World& world = worlds->Default();
    brevix::BXEntityMappingService::AddMapping(object, world.PackEntity(world.NewEntity()));
    return object;
  }
  bool IsMarked(const platform::GameObject& object) {
    platform::ecs::Entity entity{};
    // False for an object without a mapping as well as for one without the mark. GetEntity comes
    // first because it fills in the entity the pool is asked about.
    return brevix::BXEntityMappingService::GetEntity(object, &worlds->Default(), entity) &&
           worlds->Default().GetPool<Spawned>().Has(entity);
  }
};

TEST_F(PoolCallbacksServiceTest, AnObjectOutOfAPoolCarriesTheMarkUntilItGoesBack) {
  platform::GameObject& item = MappedObject();
  pools->next = &item;
  platform::GameObject* spawned = nullptr;
  ASSERT_TRUE(pools->Spawn({}, {}, spawned));
  EXPECT_TRUE(IsMarked(item));
  pools->Spawn({}, {}, spawned);  // a second spawn of an already marked object adds nothing
  EXPECT_TRUE(IsMarked(item));
  pools->Despawn(&item);
  EXPECT_FALSE(IsMarked(item));
  // Returning an object that has already lost its mark is harmless.
  pools->Despawn(&item);
  EXPECT_FALSE(IsMarked(item));
}

TEST_F(PoolCallbacksServiceTest, EarlierHandlersStayAndUnmappedObjectsAreLeftAlone) {
  EXPECT_EQ(pools->OnPoolSpawn().Count(), 3u) << "the empty handler, the test's and the service's";
  platform::GameObject& unmapped = engine.CreateGameObject("plain");
  pools->next = &unmapped;
  platform::GameObject* spawned = nullptr;
  EXPECT_NO_THROW(pools->Spawn({}, {}, spawned));
  EXPECT_EQ(earlierHandlerCalls, 1) << "the service adds its handler beside the earlier one";
  EXPECT_FALSE(IsMarked(unmapped));
  EXPECT_NO_THROW(pools->Despawn(&unmapped));
  pools->next = nullptr;
  // The null object reaches the service's handler too, and the earlier handler still counts the
  // call, giving 2.
  EXPECT_FALSE(pools->Spawn({}, {}, spawned));
  EXPECT_EQ(earlierHandlerCalls, 2);
}

}  // namespace
}  // namespace game::testing
