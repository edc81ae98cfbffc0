#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ecs/Entity.h"
#include "platform/render/Camera.h"

namespace game {

// The follow camera.
struct CameraRef {
  platform::ObjRef<platform::Camera> cameraComponent;
  float defaultOrthographicSize = 0.0f;
  float defaultFOV = 0.0f;
  platform::Vec3 characterOffset{0.0f};  // the camera's offset from the followed target

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  platform::ecs::PackedEntity target;  // the followed camera target
  bool targetFocused = false;          // within reach of the target: followed with the quick factor

 private:
  static const platform::Registered registration_;
};

// Authors CameraRef on a scene object; read in scene files as "_CameraRef".
class CameraRefWrapper final : public brevix::BXComponent<CameraRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
