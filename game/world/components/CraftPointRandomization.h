#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// Random turn and size of a craft point's graphic.
struct CraftPointRandomization {
  platform::ObjRef<platform::GameObject> graphicTransform;
  float minScale = 0.0f;
  float maxScale = 0.0f;

 private:
  static const platform::Registered registration_;
};

// Authors CraftPointRandomization on a scene object; read in scene files as "_CraftPointRandomization".
class CraftPointRandomizationWrapper final : public brevix::BXComponent<CraftPointRandomization> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
