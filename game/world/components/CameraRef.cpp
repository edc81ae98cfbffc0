/*
 * Registers the camera, its default view sizes and the follow offset; the target and its focus
 * flag stay out, since they change while the game runs.
 */
#include "game/world/components/CameraRef.h"

namespace game {

const platform::Registered CameraRef::registration_ =
    platform::Reflect<CameraRef>("CameraRef")
        .Field("cameraComponent", &CameraRef::cameraComponent)
        .Field("defaultOrthographicSize", &CameraRef::defaultOrthographicSize)
        .Field("defaultFOV", &CameraRef::defaultFOV)
        .Field("characterOffset", &CameraRef::characterOffset)
        .Register();
const platform::Registered CameraRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<CameraRefWrapper>("CameraRef");

}  // namespace game
