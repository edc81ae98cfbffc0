/*
 * Registers the stored fields of the pools database, its groups and their entries, reads an
 * entry's pool data on first request, and lists the entries for key generation. The outcome of a
 * read is kept in mutable members of the entry, so lookups through const references share one
 * attempt.
 */
#include "framework/pools/BXPoolsDatabase.h"

#include <exception>

#include "framework/core/context/BXDebug.h"
#include "framework/core/keys/BXPrefab.h"
#include "platform/assets/AssetStore.h"

namespace brevix {

const platform::Registered BXPrefabContainer::registration_ = platform::Reflect<BXPrefabContainer>("BXPrefabContainer")
                                                                  .Base<BXTypeContainer>()
                                                                  .Field("_prefabData", &BXPrefabContainer::_prefabData)
                                                                  .Register();
const platform::Registered BXPrefabsGroupContainer::registration_ =
    platform::Reflect<BXPrefabsGroupContainer>("BXPrefabsGroupContainer")
        .Base<BXTypeContainer>()
        .Field("_prefabContainers", &BXPrefabsGroupContainer::_prefabContainers)
        .Register();
const platform::Registered BXPoolsDatabase::registration_ =
    platform::Reflect<BXPoolsDatabase>("BXPoolsDatabase")
        .Base<BXDatabase>()
        .Field("_prefabsGroupContainers", &BXPoolsDatabase::_prefabsGroupContainers)
        .Register();

const BXPrefabData* BXPrefabContainer::PrefabData(platform::AssetStore* store) const {
  // _loaded means the question is settled, not that data exists: after a failed read this returns
  // null without going to the store or logging again.
  if (_loaded) return _loadedPrefabData.get();
  if (_prefabData.IsEmpty()) {
    _loaded = true;
    return nullptr;
  }
  if (store == nullptr) return nullptr;
  // Set before the read, so that a load that throws still counts as the one attempt.
  _loaded = true;
  try {
    std::shared_ptr<platform::Object> data = store->Data().Load(_prefabData);
    // Data of another type casts to null and is reported below. The raw pointer returned stays
    // valid only while a shared pointer, such as this entry's, keeps the data alive.
    _loadedPrefabData = std::dynamic_pointer_cast<const BXPrefabData>(data);
    if (_loadedPrefabData == nullptr) {
      BXDebug::LogError("Pool entry {0}: the data file \"{1}\" holds no pool data (BXPrefabData)", Name(),
                        _prefabData.Key());
    }
  } catch (const std::exception& error) {
    BXDebug::LogError("Pool entry {0}: {1}", Name(), std::string(error.what()));
  }
  return _loadedPrefabData.get();
}

std::vector<BXGenerationData> BXPoolsDatabase::Generate() const {
  BXGenerationData prefabs{"BXPrefabs", {"using Brevix.Pools.Runtime;"}, platform::TypeOf<BXPrefab>(), {}};
  for (const BXPrefabsGroupContainer& group : _prefabsGroupContainers) {
    for (const BXPrefabContainer& entry : group.PrefabContainers()) {
      prefabs.SetProperty(entry.Id(), group.Name() + "/" + entry.Name());
    }
  }
  return {prefabs};
}

}  // namespace brevix
