#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"

namespace game {

// The zone that shows how much energy a building needs.
struct EnergyLimitCounterGraphic {
  platform::ObjRef<platform::GameObject> zoneObject;
  platform::ObjRef<platform::ui::Text> counter;

 private:
  static const platform::Registered registration_;
};

// Authors EnergyLimitCounterGraphic on a scene object; read in scene files as "_EnergyLimitCounterGraphic".
class EnergyLimitCounterGraphicWrapper final : public brevix::BXComponent<EnergyLimitCounterGraphic> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
