#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/context/BXView.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXComponentWrapper.h"
#include "framework/entities/BXEntity.h"
#include "framework/entities/BXWorldsService.h"
#include "framework/pools/BXPoolResetComponent.h"
#include "framework/pools/BXSplitPoolService.h"
#include "framework/pools/IBXPoolRemove.h"
#include "framework/scenes/BXScenesService.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"

namespace brevix::pools_test {

// ---- what the test templates are made of ----

// Pool-removable and authored.
struct PoolTestRemovable : IBXPoolRemove {
  int value = 0;

 private:
  static const platform::Registered registration_;
  static const platform::Registered poolRemove_;
};
// Pool-removable, added at run time only.
struct PoolTestMark : IBXPoolRemove {
 private:
  static const platform::Registered poolRemove_;
};
// Stays at release.
struct PoolTestKeep {
  int amount = 0;

 private:
  static const platform::Registered registration_;
};
// Stays at release, added at run time only.
struct PoolTestOther {
  int amount = 0;
};
// Its wrapper writes the authored value back at release.
struct PoolTestCounter {
  int count = 0;

 private:
  static const platform::Registered registration_;
};

BX_COMPONENT_WRAPPER(PoolTestRemovable);
BX_COMPONENT_WRAPPER(PoolTestKeep);
BX_POOL_RESET_COMPONENT_WRAPPER(PoolTestCounter);

class PoolTestView final : public BXView {
 public:
  int initCount = 0;

 protected:
  void Init() override { ++initCount; }

 private:
  static const platform::Registered registration_;
};

class PoolTestResetProbe final : public platform::Behaviour, public IBXPoolReset {
 public:
  void Reset() override { ++resets; }
  int resets = 0;

 private:
  static const platform::Registered registration_;
};

// ---- keys and data ----

inline const BXScene kLevelA("a1a1a1a1-0000-4000-8000-00000000000a", "Levels/Level A");
inline const BXScene kLevelB("b2b2b2b2-0000-4000-8000-00000000000b", "Levels/Level B");
inline const BXScene kLevelC("c3c3c3c3-0000-4000-8000-00000000000c", "Levels/Level C");
inline const BXScene kBrokenScene("d4d4d4d4-0000-4000-8000-00000000000d", "Levels/Broken");

inline const BXPrefab kItem("11111111-0000-4000-8000-0000000000a1", "Items/Item");
inline const BXPrefab kPlain("11111111-0000-4000-8000-0000000000a2", "Items/Plain");
inline const BXPrefab kSplit("11111111-0000-4000-8000-0000000000a3", "Items/Split");

inline const platform::TemplateRef kItemTemplate("templates/Item.json");
inline const platform::TemplateRef kSplitTemplate("templates/Split.json");
inline const platform::TemplateRef kPlainTemplate("templates/Plain.json");

std::shared_ptr<BXPrefabData> PrefabData(const std::string& templateKey, int maxPoolSize, int spawnOnInitCount);
std::shared_ptr<BXSplitPrefabData> SplitData(const std::string& templateKey, int maxPoolSize, int spawnOnInitCount,
                                             std::vector<BXPoolSceneData> scenes);
// A group of entries, each key's bare name after the group's ("Items/Item": "Item").
BXPrefabsGroupContainer Group(const std::string& name,
                              std::vector<std::pair<BXPrefab, std::shared_ptr<const BXPrefabData>>> entries);

// Item (global, max 10, prewarm 3), Plain (global, max 2) and Split (split
// over Level A with its own sizes (max 4, prewarm 2; listed twice, the
// second ignored) and Level B with the data's (max 10, prewarm 1)).
std::shared_ptr<BXPoolsDatabase> MakeDefaultPoolsDatabase();
std::shared_ptr<BXPoolsDatabase> Database(std::vector<BXPrefabsGroupContainer> groups);

// ---- the fixture ----

// An engine (frames of 1/64 s) with an asset store over this folder's data
// and a container binding, as the composition root does, the worlds service,
// the scenes database and service, the pools database and a pool service.
class PoolsFixture : public ::testing::Test {
 public:
  PoolsFixture();
  ~PoolsFixture() override;

  // Binds everything and injects it; the pool service starts here.
  template <class Service = BXSplitPoolService>
  Service& Start(std::shared_ptr<BXPoolsDatabase> database = MakeDefaultPoolsDatabase()) {
    auto service = std::make_shared<Service>();
    Service& started = *service;
    StartWith(std::move(database), std::move(service));
    return started;
  }
  BXSplitPoolService& StartAndWait(std::shared_ptr<BXPoolsDatabase> database = MakeDefaultPoolsDatabase());

  // Steps until `done` holds (at most `maxFrames`); the frames stepped.
  int StepUntil(const std::function<bool()>& done, int maxFrames = 60);
  void Steps(int frames);
  void LoadScene(const BXScene& scene);
  void UnloadScene(const BXScene& scene);

  [[nodiscard]] BXWorldsService& Worlds() const { return *worlds_; }
  [[nodiscard]] platform::ecs::World& World() const { return worlds_->Default(); }
  [[nodiscard]] BXScenesService& Scenes() const { return *scenes_; }
  [[nodiscard]] IBXPoolsService& Pools() const { return *pools_; }
  // The object's live entity (the test fails without one).
  [[nodiscard]] platform::ecs::Entity EntityOf(const platform::GameObject& object) const;

  platform::GameObject* SpawnOrFail(const BXPrefab& key, const BXPrefabSpawnSettings& settings = {});

  platform::Engine engine;
  platform::AssetStore store;
  int spawnCalls = 0;
  int failedSpawnCalls = 0;
  int despawnCalls = 0;
  int errors = 0;
  std::unique_ptr<BXContainer> container;

 private:
  void StartWith(std::shared_ptr<BXPoolsDatabase> database, std::shared_ptr<BXPoolServiceBase> service);

  // Kept apart from the container so that entities can still be deleted when
  // a test drops the container before the objects are gone.
  std::shared_ptr<BXWorldsService> worlds_;
  BXScenesService* scenes_ = nullptr;
  IBXPoolsService* pools_ = nullptr;
  int logListener_ = 0;
};

}  // namespace brevix::pools_test
