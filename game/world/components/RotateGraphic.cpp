/*
 * Registers the spinning graphic's three authored values and its wrapper during static
 * initialisation.
 */
#include "game/world/components/RotateGraphic.h"

namespace game {

// Field names are strings separate from the members, so renaming a member in C++ leaves the
// registered name as it was.
const platform::Registered RotateGraphic::registration_ = platform::Reflect<RotateGraphic>("RotateGraphic")
                                                              .Field("graphic", &RotateGraphic::graphic)
                                                              .Field("rotateSpeed", &RotateGraphic::rotateSpeed)
                                                              .Field("rotateAxis", &RotateGraphic::rotateAxis)
                                                              .Register();
const platform::Registered RotateGraphicWrapper::registration_ =
    brevix::RegisterComponentWrapper<RotateGraphicWrapper>("RotateGraphic");

}  // namespace game
