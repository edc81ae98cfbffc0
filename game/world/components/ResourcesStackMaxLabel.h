#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// The label shown while a stack is full.
struct ResourcesStackMaxLabel {
  platform::ObjRef<platform::GameObject> labelObject;

 private:
  static const platform::Registered registration_;
};

// Authors ResourcesStackMaxLabel on a scene object; read in scene files as "_ResourcesStackMaxLabel".
class ResourcesStackMaxLabelWrapper final : public brevix::BXComponent<ResourcesStackMaxLabel> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
