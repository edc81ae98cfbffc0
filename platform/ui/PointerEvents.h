#pragma once

#include <optional>

#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Ray.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// What a pointer handler is told. Positions are screen pixels, bottom-left origin.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f};
  // Movement since the previous event of this pointer.
  Vec2 delta{0.0f};
  Vec2 pressPosition{0.0f};
  // The object that took the press (the down handler, else the click handler), if any.
  ObjRef<GameObject> pointerPress;
  // The object that receives the drag events of this press, if any.
  ObjRef<GameObject> pointerDrag;
  // The top-most raycast target under the pointer now, if any.
  ObjRef<GameObject> pointerCurrentRaycast;
  // The raycast target hit by the press.
  ObjRef<GameObject> pointerPressRaycast;
  // The camera ray through `position`, when the event system knows one;
  // world-space canvases need it to place the pointer.
  std::optional<Ray> worldRay;
  // The pointer moved while pressed.
  bool dragging = false;
};

// Implemented by behaviours that want pointer input. The router looks for a
// handler on the hit object first, then up its parents; the first behaviour
// that is active and enabled and implements the interface gets the event.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

// Every move of a pressed pointer, sent to the object found for the press,
// also while the pointer is outside its rectangle.
class IDragHandler {
 public:
  virtual void OnDrag(const PointerEventData& event) = 0;

 protected:
  ~IDragHandler() = default;
};

// The release (or the cancel) of a press, sent to the object that took it.
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& event) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

// A release over the object that took the press.
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& event) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

}  // namespace platform::ui
