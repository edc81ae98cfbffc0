#pragma once

#include "game/world/components/AnimationEventAuthoring.h"
#include "game/world/components/CraftHitEvent.h"

namespace game {

// Adds CraftHitEvent for the animation event "CraftHitEvent".
class CraftHitAnimAuthoring final : public AnimationEventAuthoring<CraftHitEvent> {
 public:
  CraftHitAnimAuthoring() : AnimationEventAuthoring("CraftHitEvent") {}

 private:
  static const platform::Registered registration_;
};

}  // namespace game
