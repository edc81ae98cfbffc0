#pragma once

#include "framework/entities/TransformHandle.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"

namespace brevix {

// Entity component: the entity's scene object. Added to every entity a BXEntity makes.
struct SceneObjectRef {
  platform::ObjRef<platform::GameObject> instance;
};

// Entity component: the entity's transform with the pose it had when the
// entity was made (world position and rotation, local scale). The pools
// overwrite the position or rotation given to a spawn.
struct TransformRef {
  TransformHandle instance;
  platform::Vec3 InitialPosition{0.0f};
  platform::Quat InitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Vec3 InitialScale{1.0f};
};

}  // namespace brevix
