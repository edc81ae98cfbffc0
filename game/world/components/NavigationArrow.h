#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// The arrow to the current task's target.
struct NavigationArrow {
  platform::ObjRef<platform::GameObject> graphic;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  platform::ObjRef<platform::GameObject> currentTarget;

 private:
  static const platform::Registered registration_;
};

// Authors NavigationArrow on a scene object; read in scene files as "_NavigationArrow".
class NavigationArrowWrapper final : public brevix::BXComponent<NavigationArrow> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
