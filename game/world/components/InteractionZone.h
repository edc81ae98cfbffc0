#pragma once

#include <vector>

#include "framework/core/tags/BXTag.h"
#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// A walk-in zone; still-only unless movingInteraction is set.
struct InteractionZone {
  std::vector<brevix::BXTag> canInteractTags;
  float delayToCanInteract = 0.0f;  // seconds
  bool movingInteraction = false;

 private:
  static const platform::Registered registration_;
};

// Authors InteractionZone on a scene object; read in scene files as "_InteractionZone".
class InteractionZoneWrapper final : public brevix::BXComponent<InteractionZone> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
