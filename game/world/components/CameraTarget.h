#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// A candidate for the camera to follow; only priorities above 0 can be chosen.
struct CameraTarget {
  int priority = 0;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  bool disableByTime = false;  // dropped once disableTime has run out
  float disableTime = 0.0f;    // seconds left

 private:
  static const platform::Registered registration_;
};

// Authors CameraTarget on a scene object; read in scene files as "_CameraTarget".
class CameraTargetWrapper final : public brevix::BXComponent<CameraTarget> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
