/*
 * Restarts a label's punch from scale 1; the running tweens are killed before the reset, so they
 * cannot write over it and quick repeats do not build up.
 */
#include "game/ui/CountPunch.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.1f;
constexpr int kVibrato = 10;
constexpr float kElasticity = 1.0f;

}  // namespace

void PunchCount(platform::Tweens& tweens, platform::Transform& label) {
  tweens.Kill(label, false);
  label.SetLocalScale(platform::Vec3(1.0f));
  tweens.PunchScale(label, platform::Vec3(kPunch), kPunchSeconds, kVibrato, kElasticity);
}

}  // namespace game
