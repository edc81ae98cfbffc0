#pragma once

#include <vector>

#include "framework/entities/BXComponent.h"
#include "platform/animation/IAnimator.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// The animators of a station's wheels.
struct StationWheelAnimation {
  std::vector<platform::ObjRef<platform::animation::IAnimator>> animators;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  int prevLevel = 0;
  bool WaitEvent = false;
  bool IsInit = false;

 private:
  static const platform::Registered registration_;
};

// Authors StationWheelAnimation on a scene object; read in scene files as "_StationWheelAnimation".
class StationWheelAnimationWrapper final : public brevix::BXComponent<StationWheelAnimation> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
