#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// A spinning graphic.
struct RotateGraphic {
  platform::ObjRef<platform::GameObject> graphic;
  float rotateSpeed = 0.0f;  // degrees per second
  platform::Vec3 rotateAxis{0.0f};

 private:
  static const platform::Registered registration_;
};

// Authors RotateGraphic on a scene object; read in scene files as "_RotateGraphic".
class RotateGraphicWrapper final : public brevix::BXComponent<RotateGraphic> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
