/*
 * Stores one input vector and shapes it in two stages. For a drag, the writer calls SetInput,
 * FormatInput and HandleInput in that order, each working on the vector the one before left
 * behind. Snapping is applied only on reading, through Horizontal and Vertical, so the stored
 * vector stays unsnapped.
 */
#include "game/world/player/InputService.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/EnumNames.h"

namespace game {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

const platform::Registered kAxisOptionsNames = platform::EnumNames::Instance().Register<AxisOptions>(
    {{"Both", AxisOptions::Both}, {"Horizontal", AxisOptions::Horizontal}, {"Vertical", AxisOptions::Vertical}});

// Unsigned angle in degrees between two vectors; 0 when either is (nearly) zero.
float AngleBetween(platform::Vec2 from, platform::Vec2 to) {
  // One square root over both squared lengths gives the product of the lengths: (3, 4) and (0, 1)
  // give sqrt(25 * 1) = 5.
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
  const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * kRadiansToDegrees;
}

// Zero would come out as -1; SnapFloat returns early on zero, so that case does not arise.
float Sign(float value) { return value > 0.0f ? 1.0f : -1.0f; }

}  // namespace

const platform::Registered IInputService::registration_ = platform::Reflect<IInputService>("IInputService").Register();
const platform::Registered InputService::registration_ =
    platform::Reflect<InputService>("InputService").Base<IInputService>().Register();

float InputService::Horizontal() const {
  const float x = Input().x;
  return _snapX ? SnapFloat(x, AxisOptions::Horizontal) : x;
}

float InputService::Vertical() const {
  const float y = Input().y;
  return _snapY ? SnapFloat(y, AxisOptions::Vertical) : y;
}

void InputService::SetHandleRange(float value) { _handleRange = std::abs(value); }

void InputService::SetDeadZone(float value) { _deadZone = std::abs(value); }

void InputService::SetMoveThreshold(float value) { _moveThreshold = std::abs(value); }

platform::Vec2 InputService::Input() const { return _isActive ? _input : platform::Vec2(0.0f, 0.0f); }

void InputService::FormatInput() {
  platform::Vec2 input = Input();
  if (_axisOptions == AxisOptions::Horizontal) {
    input.y = 0.0f;
  } else if (_axisOptions == AxisOptions::Vertical) {
    input.x = 0.0f;
  }
  // Input() reads as zero while inactive, so formatting then also wipes the stored vector.
  _input = input;
}

void InputService::HandleInput(float magnitude, platform::Vec2 normalized) {
  // Written as a negated comparison so that a NaN magnitude also ends as zero input. With a dead
  // zone of 0.2, a magnitude of 0.2 gives zero, 0.5 leaves the stored vector alone and 3 replaces
  // it with the unit direction.
  if (!_isActive || !(magnitude > _deadZone)) {
    _input = platform::Vec2(0.0f, 0.0f);
  } else if (magnitude > 1.0f) {
    _input = normalized;
  }
}

float InputService::SnapFloat(float value, AxisOptions snapAxis) const {
  if (value == 0.0f) return value;
  if (_axisOptions != AxisOptions::Both) {
    if (value > 0.0f) return 1.0f;
    if (value < 0.0f) return -1.0f;
    return 0.0f;
  }
  // Straight up is 0 degrees and straight down 180. Input (0.3, 0.9) lies about 18 degrees off, so
  // x snaps to 0 and y to 1; (0.5, 0.5) lies at 45 degrees, so both snap to 1 and the resulting
  // direction is longer than 1.
  const float angle = AngleBetween(Input(), platform::Vec2(0.0f, 1.0f));
  switch (snapAxis) {
    case AxisOptions::Horizontal: return angle < 22.5f || angle > 157.5f ? 0.0f : Sign(value);
    case AxisOptions::Vertical: return angle > 67.5f && angle < 112.5f ? 0.0f : Sign(value);
    case AxisOptions::Both: break;
  }
  return value;
}

}  // namespace game
