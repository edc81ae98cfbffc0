/*
 * Registers the prefab key; its name and id fields belong to BXType.
 */
#include "framework/core/keys/BXPrefab.h"

namespace brevix {

const platform::Registered BXPrefab::registration_ = platform::Reflect<BXPrefab>("BXPrefab").Base<BXType>().Register();

}  // namespace brevix
