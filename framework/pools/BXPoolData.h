#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/keys/BXData.h"
#include "framework/core/keys/BXScene.h"
#include "platform/assets/AssetRef.h"
#include "platform/core/Reflect.h"

namespace brevix {

// The sizes every pool is built with.
class BXPoolObjectData : public BXData {
 public:
  // Handed to the engine pool, which keeps it and never tests it.
  [[nodiscard]] bool CollectionChecks() const { return _collectionChecks; }
  // Idle objects a pool keeps; a pool is built only when it is at least 1.
  [[nodiscard]] std::int32_t MaxPoolSize() const { return _maxPoolSize; }
  // Initial room of a pool's idle store.
  [[nodiscard]] std::int32_t DefaultCapacity() const { return _defaultCapacity; }
  // Objects made when the pool is built.
  [[nodiscard]] std::int32_t SpawnOnInitCount() const { return _spawnOnInitCount; }

  void SetSizes(std::int32_t maxPoolSize, std::int32_t defaultCapacity, std::int32_t spawnOnInitCount) {
    _maxPoolSize = maxPoolSize;
    _defaultCapacity = defaultCapacity;
    _spawnOnInitCount = spawnOnInitCount;
  }
  void SetCollectionChecks(bool collectionChecks) { _collectionChecks = collectionChecks; }

 private:
  bool _collectionChecks = true;
  std::int32_t _maxPoolSize = 10;
  std::int32_t _defaultCapacity = 10;
  std::int32_t _spawnOnInitCount = 0;

  static const platform::Registered registration_;
};

// A template pooled for the whole run.
class BXPrefabData : public BXPoolObjectData {
 public:
  BXPrefabData() = default;
  explicit BXPrefabData(platform::TemplateRef prefabAssetReference)
      : _prefabAssetReference(std::move(prefabAssetReference)) {}

  [[nodiscard]] const platform::TemplateRef& PrefabAssetReference() const { return _prefabAssetReference; }

 private:
  platform::TemplateRef _prefabAssetReference;

  static const platform::Registered registration_;
};

// One scene a split template is pooled for, optionally with its own sizes.
class BXPoolSceneData {
 public:
  BXPoolSceneData() = default;
  explicit BXPoolSceneData(BXScene scene) : _scene(std::move(scene)) {}
  BXPoolSceneData(BXScene scene, std::int32_t maxPoolSize, std::int32_t defaultCapacity, std::int32_t spawnOnInitCount)
      : _scene(std::move(scene)),
        _customSettings(true),
        _maxPoolSize(maxPoolSize),
        _defaultCapacity(defaultCapacity),
        _spawnOnInitCount(spawnOnInitCount) {}

  [[nodiscard]] const BXScene& Scene() const { return _scene; }
  // When set, the three sizes below replace the data's for this scene.
  [[nodiscard]] bool CustomSettings() const { return _customSettings; }
  [[nodiscard]] std::int32_t MaxPoolSize() const { return _maxPoolSize; }
  [[nodiscard]] std::int32_t DefaultCapacity() const { return _defaultCapacity; }
  [[nodiscard]] std::int32_t SpawnOnInitCount() const { return _spawnOnInitCount; }

 private:
  BXScene _scene;
  bool _customSettings = false;
  std::int32_t _maxPoolSize = 10;
  std::int32_t _defaultCapacity = 10;
  std::int32_t _spawnOnInitCount = 0;

  static const platform::Registered registration_;
};

// A template pooled per scene: a pool of its own while each listed scene is loaded.
class BXSplitPrefabData final : public BXPrefabData {
 public:
  BXSplitPrefabData() = default;
  BXSplitPrefabData(platform::TemplateRef prefabAssetReference, std::vector<BXPoolSceneData> poolSceneData)
      : BXPrefabData(std::move(prefabAssetReference)), _poolSceneData(std::move(poolSceneData)) {}

  [[nodiscard]] const std::vector<BXPoolSceneData>& PoolSceneData() const { return _poolSceneData; }
  // The first element for the scene (by id), or null.
  [[nodiscard]] const BXPoolSceneData* FindPoolSceneData(const BXScene& scene) const;

 private:
  std::vector<BXPoolSceneData> _poolSceneData;

  static const platform::Registered registration_;
};

}  // namespace brevix
