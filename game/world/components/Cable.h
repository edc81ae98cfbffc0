#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// The powered and the unpowered look of a cable.
struct Cable {
  platform::ObjRef<platform::GameObject> cableOnObject;
  platform::ObjRef<platform::GameObject> cableOffObject;

 private:
  static const platform::Registered registration_;
};

// Authors Cable on a scene object; read in scene files as "_Cable".
class CableWrapper final : public brevix::BXComponent<Cable> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
