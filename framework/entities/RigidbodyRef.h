/*
 * Defines a component that refers to a rigid body and the wrapper that authors it.
 */
#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/ObjRef.h"
#include "platform/physics/RigidBody.h"

namespace brevix {

// Entity component: the object's rigid body.
struct RigidbodyRef {
  platform::ObjRef<platform::RigidBody> instance;

 private:
  static const platform::Registered registration_;
};

// Adds only its own registration to what BXComponent provides.
class RigidbodyRefWrapper final : public BXComponent<RigidbodyRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
