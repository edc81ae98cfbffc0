#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// The energy the player needs before the building takes payment.
struct EnergyLimit {
  int energyLimitValue = 0;

 private:
  static const platform::Registered registration_;
};

// Authors EnergyLimit on a scene object; read in scene files as "_EnergyLimit".
class EnergyLimitWrapper final : public brevix::BXComponent<EnergyLimit> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
