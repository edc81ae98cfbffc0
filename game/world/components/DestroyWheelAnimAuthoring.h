#pragma once

#include "game/world/components/AnimationEventAuthoring.h"
#include "game/world/components/DestroyWheelEvent.h"

namespace game {

// Adds DestroyWheelEvent for the animation event "DestroyWheelEvent".
class DestroyWheelAnimAuthoring final : public AnimationEventAuthoring<DestroyWheelEvent> {
 public:
  DestroyWheelAnimAuthoring() : AnimationEventAuthoring("DestroyWheelEvent") {}

 private:
  static const platform::Registered registration_;
};

}  // namespace game
