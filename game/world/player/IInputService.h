#pragma once

#include "game/world/player/AxisOptions.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflect.h"

namespace game {

// The joystick's input as the game reads it. The joystick view writes it from
// pointer events; the movement system reads Direction once per frame.
//
// Not a container-injectable interface: the service has no collaborators and
// no start-up step, so injecting it does nothing.
class IInputService {
 public:
  virtual ~IInputService() = default;

  [[nodiscard]] virtual bool IsActive() const = 0;
  // x of Input, snapped to -1, 0 or 1 when SnapX is set.
  [[nodiscard]] virtual float Horizontal() const = 0;
  // y of Input, snapped to -1, 0 or 1 when SnapY is set.
  [[nodiscard]] virtual float Vertical() const = 0;
  // (Horizontal, Vertical).
  [[nodiscard]] virtual platform::Vec2 Direction() const = 0;

  // The setters of the three ranges keep the absolute value of their argument.
  [[nodiscard]] virtual float HandleRange() const = 0;
  virtual void SetHandleRange(float value) = 0;
  [[nodiscard]] virtual float DeadZone() const = 0;
  virtual void SetDeadZone(float value) = 0;
  [[nodiscard]] virtual float MoveThreshold() const = 0;
  virtual void SetMoveThreshold(float value) = 0;
  [[nodiscard]] virtual AxisOptions GetAxisOptions() const = 0;
  virtual void SetAxisOptions(AxisOptions value) = 0;
  [[nodiscard]] virtual bool SnapX() const = 0;
  virtual void SetSnapX(bool value) = 0;
  [[nodiscard]] virtual bool SnapY() const = 0;
  virtual void SetSnapY(bool value) = 0;
  // (0, 0) while input is not active; the stored input otherwise.
  [[nodiscard]] virtual platform::Vec2 Input() const = 0;
  // Stores the value as given, whether input is active or not.
  virtual void SetInput(platform::Vec2 value) = 0;

  // Drops the axis that AxisOptions leaves out of Input.
  virtual void FormatInput() = 0;
  // Applies the dead zone and the unit limit to the input of one pointer event.
  virtual void HandleInput(float magnitude, platform::Vec2 normalized) = 0;
  virtual void SetActive(bool active) = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
