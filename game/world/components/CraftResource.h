#pragma once

#include "framework/pools/BXPoolResetComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/tween/TweenHandle.h"

namespace game {

// A collectible item (wood, rock, coin). Its wrapper restores the authored value whenever the item goes back to its
// pool.
struct CraftResource {
  platform::ObjRef<platform::GameObject> graphic;
  int resourceValue = 0;     // units the item is worth
  float destroyTime = 0.0f;  // seconds the item may lie on the ground; 0 or less for no limit
  float minValue = 0.0f;     // range of the drop-out offset
  float maxValue = 0.0f;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  platform::TweenHandle moveTween;
  platform::TweenHandle limitJumpTween;
  bool limitJumpLaunched = false;

 private:
  static const platform::Registered registration_;
};

// Authors CraftResource on a scene object (read in scene files as "_CraftResource") and restores
// the authored value each time the object goes back to its pool.
class CraftResourceWrapper final : public brevix::BXPoolResetComponent<CraftResource> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
