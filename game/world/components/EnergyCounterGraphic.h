#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"

namespace game {

// A station's energy counter.
struct EnergyCounterGraphic {
  platform::ObjRef<platform::ui::Text> counter;

 private:
  static const platform::Registered registration_;
};

// Authors EnergyCounterGraphic on a scene object; read in scene files as "_EnergyCounterGraphic".
class EnergyCounterGraphicWrapper final : public brevix::BXComponent<EnergyCounterGraphic> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
