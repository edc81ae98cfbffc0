#pragma once

#include "framework/core/context/BXView.h"
#include "game/world/player/AxisOptions.h"
#include "game/world/player/IInputService.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace game {

// An on-screen joystick: turns a press, its drags and its release into the
// input service's input. The view's object is the touch area; `background`
// is the base and `handle` the knob inside it.
//
// The input of a drag is the pointer's offset from the base's centre in units
// of the base's radius on screen. Screen conversions take the canvas's world
// plane as the screen: that is what an overlay canvas is, and no canvas of
// this engine draws in screen space through a camera.
//
// A view that is not inside a canvas logs "The Joystick is not placed inside a
// canvas" when it starts and produces no input; so does one without a
// background, a handle or an input service.
class JoystickView : public brevix::BXView,
                     public platform::ui::IPointerDownHandler,
                     public platform::ui::IDragHandler,
                     public platform::ui::IPointerUpHandler {
 public:
  // Authored.
  // When set, the floating and dynamic bases stay hidden.
  bool noGraphicMode = false;
  // How far the knob travels, in base radii.
  float handleRange = 1.0f;
  // Input magnitude at or below which the input is zero.
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  platform::ObjRef<platform::ui::RectTransform> background;
  platform::ObjRef<platform::ui::RectTransform> handle;

  void OnPointerDown(const platform::ui::PointerEventData& event) override;
  void OnPointerUp(const platform::ui::PointerEventData& event) override;
  void OnDrag(const platform::ui::PointerEventData& event) override;

 protected:
  JoystickView() = default;

  // Pushes the settings into the service, finds the canvas and centres the knob.
  void Init() override;
  // Takes one event's magnitude and direction into the service; `radius` is
  // the base's half size in its own units.
  virtual void HandleInput(float magnitude, platform::Vec2 normalized, platform::Vec2 radius);

  // The anchored position that puts the base's pivot under a screen point;
  // (0, 0) when the point does not meet the view's plane.
  [[nodiscard]] platform::Vec2 ScreenPointToAnchoredPosition(platform::Vec2 screenPoint) const;

  // The shared work of the variants whose base appears under the finger.
  void PlaceBaseUnderPointer(const platform::ui::PointerEventData& event);
  void ShowBaseWhileDragging();
  void HideBase();

  IInputService* inputService = nullptr;
  platform::ObjRef<platform::ui::RectTransform> baseRect;
  platform::ObjRef<platform::ui::Canvas> canvas;

 private:
  void SetBaseVisible(bool visible);
  [[nodiscard]] bool IsInputActive() const { return inputService != nullptr && inputService->IsActive(); }

  static const platform::Registered registration_;
};

}  // namespace game
