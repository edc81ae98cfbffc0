#pragma once

#include "framework/entities/BXComponent.h"
#include "framework/pools/IBXPoolRemove.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// Where the items a character pays in appear.
struct CanDropResource : brevix::IBXPoolRemove {
  platform::ObjRef<platform::GameObject> dropPoint;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  int prevDroppedResourceCount = 0;

 private:
  static const platform::Registered registration_;
};

// Completion hook: the first batch paid in is one unit.
void Init(CanDropResource& component);

// Authors CanDropResource on a scene object; read in scene files as "_CanDropResource".
class CanDropResourceWrapper final : public brevix::BXComponent<CanDropResource> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
