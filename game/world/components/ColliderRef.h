#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace game {

// The entity's collider; read by no system.
struct ColliderRef {
  platform::ObjRef<platform::Collider> instance;

 private:
  static const platform::Registered registration_;
};

// Authors ColliderRef on a scene object; read in scene files as "_ColliderRef".
class ColliderRefWrapper final : public brevix::BXComponent<ColliderRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
