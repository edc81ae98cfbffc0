#pragma once

#include "game/world/player/IInputService.h"
#include "platform/core/Object.h"

namespace game {

// Holds the joystick's current input and the rules that shape it: the dead
// zone, the unit limit, the axis options and the snapping of each axis.
class InputService final : public platform::Object, public IInputService {
 public:
  InputService() = default;

  [[nodiscard]] bool IsActive() const override { return _isActive; }
  [[nodiscard]] float Horizontal() const override;
  [[nodiscard]] float Vertical() const override;
  [[nodiscard]] platform::Vec2 Direction() const override { return {Horizontal(), Vertical()}; }

  [[nodiscard]] float HandleRange() const override { return _handleRange; }
  void SetHandleRange(float value) override;
  [[nodiscard]] float DeadZone() const override { return _deadZone; }
  void SetDeadZone(float value) override;
  [[nodiscard]] float MoveThreshold() const override { return _moveThreshold; }
  void SetMoveThreshold(float value) override;
  [[nodiscard]] AxisOptions GetAxisOptions() const override { return _axisOptions; }
  void SetAxisOptions(AxisOptions value) override { _axisOptions = value; }
  [[nodiscard]] bool SnapX() const override { return _snapX; }
  void SetSnapX(bool value) override { _snapX = value; }
  [[nodiscard]] bool SnapY() const override { return _snapY; }
  void SetSnapY(bool value) override { _snapY = value; }
  [[nodiscard]] platform::Vec2 Input() const override;
  void SetInput(platform::Vec2 value) override { _input = value; }

  void FormatInput() override;
  void HandleInput(float magnitude, platform::Vec2 normalized) override;
  void SetActive(bool active) override { _isActive = active; }

  // The snapped value of one component of Input: 0 stays 0; with one axis
  // driven any other value becomes its sign; with both axes the direction's
  // angle from straight up decides whether `snapAxis` counts (horizontal
  // between 22.5 and 157.5 degrees, vertical outside 67.5 to 112.5), and a
  // snap axis of Both leaves the value as it is.
  [[nodiscard]] float SnapFloat(float value, AxisOptions snapAxis) const;

 private:
  bool _isActive = true;
  float _handleRange = 0.0f;
  float _deadZone = 0.0f;
  float _moveThreshold = 0.0f;
  bool _snapX = false;
  bool _snapY = false;
  AxisOptions _axisOptions = AxisOptions::Both;
  platform::Vec2 _input{0.0f, 0.0f};

  static const platform::Registered registration_;
};

}  // namespace game
