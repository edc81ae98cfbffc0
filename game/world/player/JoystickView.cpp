/*
 * Turns pointer events into input and moves the knob to match. A press is handled as a drag of its
 * own; each drag measures the pointer against the base, passes the result through the input
 * service and reads it back, so the knob shows the input after the dead zone and unit limit rather
 * than the raw finger position. A release zeroes both. The protected helpers let variants place,
 * show and hide the base around this same path, and Init must have found the canvas before a drag
 * has any effect.
 */
#include "game/world/player/JoystickView.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace game {

using platform::Vec2;
using platform::ui::PointerEventData;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// Below this length a drag has no direction.
constexpr float kDirectionEpsilon = 0.00001f;

}  // namespace

const platform::Registered JoystickView::registration_ = platform::Reflect<JoystickView>("JoystickView")
                                                             .Base<brevix::BXView>()
                                                             .Field("noGraphicMode", &JoystickView::noGraphicMode)
                                                             .Field("handleRange", &JoystickView::handleRange)
                                                             .Field("deadZone", &JoystickView::deadZone)
                                                             .Field("axisOptions", &JoystickView::axisOptions)
                                                             .Field("snapX", &JoystickView::snapX)
                                                             .Field("snapY", &JoystickView::snapY)
                                                             .Field("background", &JoystickView::background)
                                                             .Field("handle", &JoystickView::handle)
                                                             .Inject("inputService", &JoystickView::inputService)
                                                             .Register();

void JoystickView::Init() {
  BXView::Init();
  // The settings are copied once, here. A later change to deadZone, the snap flags or axisOptions
  // on the view does not reach the service through this class, while handleRange is also read
  // directly on each drag.
  if (inputService != nullptr) {
    inputService->SetHandleRange(handleRange);
    inputService->SetDeadZone(deadZone);
    inputService->SetSnapX(snapX);
    inputService->SetSnapY(snapY);
    inputService->SetAxisOptions(axisOptions);
  }
  baseRect = GetGameObject().GetBehaviour<platform::ui::RectTransform>();
  canvas = platform::ui::Canvas::Of(GetGameObject());
  if (!canvas) platform::Log::Error("The Joystick is not placed inside a canvas", this);
  // OnDrag takes the base's position as its centre, which holds only with the pivot in the middle.
  if (background) background->SetPivot(kCentre);
  if (handle) {
    // With anchors and pivot centred, the knob's anchored position is its offset from the base's
    // centre, and (0, 0) is its rest position.
    handle->SetAnchors(kCentre, kCentre);
    handle->SetPivot(kCentre);
    handle->SetAnchoredPosition(Vec2(0.0f));
  }
}

void JoystickView::OnPointerDown(const PointerEventData& event) { OnDrag(event); }

void JoystickView::OnDrag(const PointerEventData& event) {
  if (inputService == nullptr || !canvas || !background || !handle) return;

  // On an overlay canvas world units are screen pixels, so the base's world position is its screen point.
  const Vec2 basePosition(background->GetTransform().Position());
  const Vec2 radius = background->Size() * 0.5f;
  // The half size is in canvas units and the pointer in pixels, so the scale factor brings the two
  // together.
  const Vec2 screenRadius = radius * canvas->ScaleFactor();
  // A base without area has no edge to measure against: it gives no input rather than an endless one.
  const bool measurable = screenRadius.x != 0.0f && screenRadius.y != 0.0f;
  // For a base of size 100 at (200, 200) and a scale of 2, the screen radius is 100, and a pointer
  // at (250, 200) gives (0.5, 0).
  inputService->SetInput(measurable ? (event.position - basePosition) / screenRadius : Vec2(0.0f));
  // Must come before the length is taken, or movement along a dropped axis would count towards the
  // dead zone and the unit limit.
  inputService->FormatInput();

  const Vec2 input = inputService->Input();
  const float magnitude = glm::length(input);
  const Vec2 normalized = magnitude > kDirectionEpsilon ? input / magnitude : Vec2(0.0f);
  HandleInput(magnitude, normalized, radius);
  // Uses the unscaled radius, because anchored positions are in canvas units: input (0.5, 0) with
  // radius 50 and range 1 puts the knob 25 units to the right.
  handle->SetAnchoredPosition(inputService->Input() * radius * handleRange);
}

void JoystickView::OnPointerUp(const PointerEventData& event) {
  (void)event;
  if (inputService != nullptr) inputService->SetInput(Vec2(0.0f));
  if (handle) handle->SetAnchoredPosition(Vec2(0.0f));
}

void JoystickView::HandleInput(float magnitude, Vec2 normalized, Vec2 radius) {
  (void)radius;
  if (inputService != nullptr) inputService->HandleInput(magnitude, normalized);
}

Vec2 JoystickView::ScreenPointToAnchoredPosition(Vec2 screenPoint) const {
  if (!baseRect || !background) return Vec2(0.0f);
  const auto localPoint = baseRect->ScreenPointToLocalPoint(screenPoint);
  if (!localPoint) return Vec2(0.0f);
  const Vec2 size = baseRect->Size();
  // Adding pivot times size measures the point from the rectangle's lower corner, and subtracting
  // the anchor times size measures it from the anchor. With size (400, 200), a centred pivot and
  // the anchor at (0, 0), the local point (-50, 20) becomes (150, 120).
  return *localPoint - background->AnchorMax() * size + baseRect->Pivot() * size;
}

void JoystickView::PlaceBaseUnderPointer(const PointerEventData& event) {
  if (!IsInputActive()) return;
  if (background) background->SetAnchoredPosition(ScreenPointToAnchoredPosition(event.position));
  if (!noGraphicMode) SetBaseVisible(true);
  // The base has to be in place first, since the drag measures from its position.
  OnDrag(event);
}

void JoystickView::ShowBaseWhileDragging() {
  // Covers a press made while input was inactive, which left the base hidden: it appears on the
  // first drag after activation, at its last position.
  if (IsInputActive() && background && !background->GetGameObject().ActiveSelf() && !noGraphicMode) {
    SetBaseVisible(true);
  }
}

void JoystickView::HideBase() { SetBaseVisible(false); }

void JoystickView::SetBaseVisible(bool visible) {
  if (background) background->GetGameObject().SetActive(visible);
}

}  // namespace game
