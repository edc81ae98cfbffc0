#pragma once

#include <cstdint>

#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

enum class SliderDirection : std::int32_t {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3,
};

// A value between `minValue` and `maxValue` shown by a fill rectangle that
// grows from one end and a handle placed at the value. Pressing or dragging
// the pointer along the slider sets the value while interactable.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  Slider() = default;

  [[nodiscard]] float MinValue() const { return minValue_; }
  [[nodiscard]] float MaxValue() const { return maxValue_; }
  void SetRange(float minValue, float maxValue);
  [[nodiscard]] bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  [[nodiscard]] SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);

  [[nodiscard]] float Value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); raises
  // OnValueChanged when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range, in [0, 1].
  [[nodiscard]] float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  [[nodiscard]] Signal<float>& OnValueChanged() { return onValueChanged_; }

  [[nodiscard]] RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  [[nodiscard]] RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void OnCreated() override;

 private:
  void Set(float value, bool notify);
  // Anchors the fill and the handle at the current value.
  void RefreshVisuals() const;
  void ValueFromPointer(const PointerEventData& event);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  ObjRef<RectTransform> fillRect_;
  ObjRef<RectTransform> handleRect_;
  Signal<float> onValueChanged_;

  static const Registered registration_;
};

}  // namespace platform::ui
