#pragma once

#include "game/world/components/AnimationEventAuthoring.h"
#include "game/world/components/IsBuildingEvent.h"

namespace game {

// Adds IsBuildingEvent for the animation event "IsBuildingEvent".
class IsBuildingAnimAuthoring final : public AnimationEventAuthoring<IsBuildingEvent> {
 public:
  IsBuildingAnimAuthoring() : AnimationEventAuthoring("IsBuildingEvent") {}

 private:
  static const platform::Registered registration_;
};

}  // namespace game
