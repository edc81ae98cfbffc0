/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Setters and
 * pointer input meet in Set, which cleans the value, stores it, moves the visuals and then raises
 * the signal if asked. Pointer input travels the other way first: a point on the track becomes a
 * fraction, and the fraction becomes a value. Range, direction and rect changes refresh the
 * visuals themselves, because Set does nothing when the value stays the same.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace platform::ui {

const Registered Slider::registration_ = Reflect<Slider>("Slider")
                                             .Base<Selectable>()
                                             .Field("minValue", &Slider::minValue_)
                                             .Field("maxValue", &Slider::maxValue_)
                                             .Field("wholeNumbers", &Slider::wholeNumbers_)
                                             .Field("value", &Slider::value_)
                                             .Field("direction", &Slider::direction_)
                                             .Field("fillRect", &Slider::fillRect_)
                                             .Field("handleRect", &Slider::handleRect_)
                                             .Register();

namespace {

bool IsReversed(SliderDirection direction) {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

bool IsVertical(SliderDirection direction) {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

}  // namespace

void Slider::OnCreated() {
  // Authored values bypass the setters: clamp them and place the fill once.
  Set(value_, false);
  // Needed even after Set, which returns early when the authored value was already valid and would
  // leave the fill at its authored anchors.
  RefreshVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
  // Bounds given in the wrong order are swapped, so SetRange(10, 0) stores 0 and 10.
  minValue_ = std::min(minValue, maxValue);
  maxValue_ = std::max(minValue, maxValue);
  Set(value_, true);
  RefreshVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  RefreshVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  RefreshVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  // An empty range reads as 0 and avoids a division by zero.
  if (!(maxValue_ > minValue_)) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  // Clamp lets NaN through, and Set would turn it into the minimum; returning here keeps the
  // current value.
  if (std::isnan(fraction)) return;
  Set(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f), true);
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_.Reset(rect);
  RefreshVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_.Reset(rect);
  RefreshVisuals();
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) value = minValue_;
  // Authored fields may hold the bounds reversed, and std::clamp requires low not above high, so
  // they are ordered here again.
  float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) clamped = std::round(clamped);
  // Ends the call for an unchanged value, so a listener that sets the same value again does not
  // start a loop.
  if (clamped == value_) return;
  value_ = clamped;
  // Done before the signal, so listeners find the fill and handle already at the new value.
  RefreshVisuals();
  if (notify) onValueChanged_.Raise(value_);
}

void Slider::RefreshVisuals() const {
  const float fraction = NormalizedValue();
  const int axis = IsVertical(direction_) ? 1 : 0;
  const bool reversed = IsReversed(direction_);
  if (RectTransform* fill = fillRect_.Get()) {
    Vec2 min(0.0f);
    Vec2 max(1.0f);
    if (reversed) {
      // The fill grows from the far end: at fraction 0.25 it spans 0.75 to 1 along the axis.
      // Unreversed, it would span 0 to 0.25.
      min[axis] = 1.0f - fraction;
    } else {
      max[axis] = fraction;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vec2 min(0.0f);
    Vec2 max(1.0f);
    const float place = reversed ? 1.0f - fraction : fraction;
    // Both anchors meet at one place along the axis, so the handle keeps its own length there,
    // while across the axis it stretches with its parent.
    min[axis] = place;
    max[axis] = place;
    handle->SetAnchors(min, max);
  }
}

void Slider::ValueFromPointer(const PointerEventData& event) {
  // The track is the area the fill or the handle moves in; without either, the slider itself.
  const RectTransform* track = nullptr;
  if (const RectTransform* handle = handleRect_.Get()) track = handle->ParentRect();
  if (track == nullptr) {
    if (const RectTransform* fill = fillRect_.Get()) track = fill->ParentRect();
  }
  if (track == nullptr && HasOwner()) track = GetGameObject().GetBehaviour<RectTransform>();
  if (track == nullptr) return;
  const auto local = track->PointerToLocalPoint(event);
  if (!local) return;
  const Rect rect = track->LocalRect();
  const int axis = IsVertical(direction_) ? 1 : 0;
  const float length = rect.Size()[axis];
  if (!(length > 0.0f)) return;
  // The local origin is the pivot, so the rectangle's minimum is subtracted first: on a track from
  // -100 to 100, a point at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float fraction = std::clamp(((*local)[axis] - rect.Min()[axis]) / length, 0.0f, 1.0f);
  if (IsReversed(direction_)) fraction = 1.0f - fraction;
  SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  if (!IsInteractable()) return;
  BeginPress();
  ValueFromPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
  // The press must have begun on this slider, and interactability is checked again because it can
  // be lost during a drag.
  if (IsPressed() && IsInteractable()) ValueFromPointer(event);
}

void Slider::OnPointerUp(const PointerEventData& /*event*/) { EndPress(); }

}  // namespace platform::ui
