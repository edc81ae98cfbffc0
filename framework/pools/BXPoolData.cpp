/*
 * Registers the pool settings types for reflection, so their private fields are reachable by
 * string name, and finds a split template's settings for a given scene.
 */
#include "framework/pools/BXPoolData.h"

#include <algorithm>

namespace brevix {

const platform::Registered BXPoolObjectData::registration_ =
    platform::Reflect<BXPoolObjectData>("BXPoolObjectData")
        .Base<BXData>()
        .Field("_collectionChecks", &BXPoolObjectData::_collectionChecks)
        .Field("_maxPoolSize", &BXPoolObjectData::_maxPoolSize)
        .Field("_defaultCapacity", &BXPoolObjectData::_defaultCapacity)
        .Field("_spawnOnInitCount", &BXPoolObjectData::_spawnOnInitCount)
        .Register();
const platform::Registered BXPrefabData::registration_ =
    platform::Reflect<BXPrefabData>("BXPrefabData")
        .Base<BXPoolObjectData>()
        .Field("_prefabAssetReference", &BXPrefabData::_prefabAssetReference)
        .Register();
const platform::Registered BXPoolSceneData::registration_ =
    platform::Reflect<BXPoolSceneData>("BXPoolSceneData")
        .Field("_scene", &BXPoolSceneData::_scene)
        .Field("_customSettings", &BXPoolSceneData::_customSettings)
        .Field("_maxPoolSize", &BXPoolSceneData::_maxPoolSize)
        .Field("_defaultCapacity", &BXPoolSceneData::_defaultCapacity)
        .Field("_spawnOnInitCount", &BXPoolSceneData::_spawnOnInitCount)
        .Register();
// The base is `BXPrefabData`, so split data also carries the template reference and the general
// sizes; only the scene list is registered here.
const platform::Registered BXSplitPrefabData::registration_ =
    platform::Reflect<BXSplitPrefabData>("BXSplitPrefabData")
        .Base<BXPrefabData>()
        .Field("_poolSceneData", &BXSplitPrefabData::_poolSceneData)
        .Register();

const BXPoolSceneData* BXSplitPrefabData::FindPoolSceneData(const BXScene& scene) const {
  // The search runs in list order, so when a scene is listed twice the first element wins and the
  // later one is never returned.
  const auto found = std::find_if(_poolSceneData.begin(), _poolSceneData.end(),
                                  [&](const BXPoolSceneData& element) { return element.Scene() == scene; });
  // The result points into `_poolSceneData` itself, so it must not be kept across a change to that
  // list.
  return found != _poolSceneData.end() ? &*found : nullptr;
}

}  // namespace brevix
