#pragma once

#include "game/world/components/AnimationEventAuthoring.h"
#include "game/world/components/RiseEndEvent.h"

namespace game {

// Adds RiseEndEvent for the animation event "RiseEndEvent".
class RiseEndAnimAuthoring final : public AnimationEventAuthoring<RiseEndEvent> {
 public:
  RiseEndAnimAuthoring() : AnimationEventAuthoring("RiseEndEvent") {}

 private:
  static const platform::Registered registration_;
};

}  // namespace game
