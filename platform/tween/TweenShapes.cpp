/*
 * Computes how far a punch or a jump displaces a value, from progress alone and without stored
 * state.
 */
#include "platform/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

namespace platform {

float PunchFactor(float progress, float duration, int vibrato, float elasticity) {
  if (!(progress > 0.0f) || progress >= 1.0f) return 0.0f;
  // Vibrato 10 over 0.3 seconds gives 3 swings, so 6 half-swings.
  const int swings = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  const int halfSwings = 2 * swings;
  const float phase = progress * static_cast<float>(halfSwings);
  const int index = std::min(static_cast<int>(phase), halfSwings - 1);
  const float within = phase - static_cast<float>(index);
  // With 6 half-swings the reach falls 1, 5/6, 4/6 and so on to 1/6.
  const float reach = static_cast<float>(halfSwings - index) / static_cast<float>(halfSwings);
  const float side = index % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
  constexpr float kPi = 3.1415927f;
  return side * reach * std::sin(kPi * within);
}

float JumpFactor(float progress, int jumps) {
  if (!(progress > 0.0f) || progress >= 1.0f) return 0.0f;
  const float phase = progress * static_cast<float>(std::max(1, jumps));
  const float within = phase - std::floor(phase);
  // The parabola peaks at 1 when `within` is 0.5.
  return 4.0f * within * (1.0f - within);
}

}  // namespace platform
