#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// The level exit.
struct Portal {
  platform::ObjRef<platform::GameObject> upgradableBuildingObject;  // the building that must be built

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  bool isActivate = false;

 private:
  static const platform::Registered registration_;
};

// Authors Portal on a scene object; read in scene files as "_Portal".
class PortalWrapper final : public brevix::BXComponent<Portal> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
