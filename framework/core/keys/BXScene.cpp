/*
 * Registers the scene key under BXType, adding no fields of its own.
 */
#include "framework/core/keys/BXScene.h"

namespace brevix {

const platform::Registered BXScene::registration_ = platform::Reflect<BXScene>("BXScene").Base<BXType>().Register();

}  // namespace brevix
