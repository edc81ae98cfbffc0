#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"

namespace game {

// Random wind gusts.
struct AnimateWind {
  float minWindTime = 0.0f;  // seconds
  float maxWindTime = 0.0f;  // seconds

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  float currentTimer = 0.0f;  // seconds to the next gust

 private:
  static const platform::Registered registration_;
};

// Completion hook: a gust is due after a random time in [minWindTime, maxWindTime], both ends included.
void Init(AnimateWind& component, platform::Random& random);

// Authors AnimateWind on a scene object; read in scene files as "_AnimateWind".
class AnimateWindWrapper final : public brevix::BXComponent<AnimateWind> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
