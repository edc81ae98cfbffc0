#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Read by no system.
struct HealthRef {
  float maxValue = 0.0f;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  float currentValue = 0.0f;

 private:
  static const platform::Registered registration_;
};

// Authors HealthRef on a scene object; read in scene files as "_HealthRef".
class HealthRefWrapper final : public brevix::BXComponent<HealthRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
