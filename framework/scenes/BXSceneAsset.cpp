/*
 * Registers the scene asset's link, name and path with the platform's reflection during static
 * initialisation; each field string is paired with the member pointer beside it.
 */
#include "framework/scenes/BXSceneAsset.h"

namespace brevix {

const platform::Registered BXSceneAsset::registration_ = platform::Reflect<BXSceneAsset>("BXSceneAsset")
                                                             .Field("_sceneAsset", &BXSceneAsset::_sceneAsset)
                                                             .Field("_sceneName", &BXSceneAsset::_sceneName)
                                                             .Field("_scenePath", &BXSceneAsset::_scenePath)
                                                             .Register();

}  // namespace brevix
