#pragma once

#include <map>

#include "platform/core/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Raycaster.h"

namespace platform {
class Engine;
}

namespace platform::ui {

// Routes pointer input to canvas elements, one per Engine; owned by the
// window layer (or a test) and destroyed before the engine.
//
// A press goes to the top-most raycast target under the pointer: the first
// object from the hit one up its parents with a down handler takes it (else
// the first with a click handler); the drag handler is found the same way.
// From then on the press is captured: moves go to the drag handler and the
// release to the object that took the press, wherever the pointer is. A click
// follows the release when the pointer is released over the same object.
// Each pointer id is routed on its own.
//
// Pausing the application (focus lost) cancels every press.
// Calls dispatch at once; the layout of every canvas is brought up to date
// before each hit test.
class EventSystem {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  void PointerDown(Vec2 position, int pointerId = 0);
  void PointerMove(Vec2 position, int pointerId = 0);
  void PointerUp(Vec2 position, int pointerId = 0);
  // Releases every pressed pointer where it is, without clicks (focus lost).
  void Cancel();

  [[nodiscard]] bool IsPointerPressed(int pointerId = 0) const { return presses_.contains(pointerId); }
  // The object that took the pointer's press, if it is pressed and still alive.
  [[nodiscard]] GameObject* PressedObject(int pointerId = 0) const;
  // True when a raycast target lies under the point.
  [[nodiscard]] bool IsOverCanvas(Vec2 position) const;

  [[nodiscard]] Raycaster& GetRaycaster() { return raycaster_; }
  [[nodiscard]] const Raycaster& GetRaycaster() const { return raycaster_; }

 private:
  void Release(int pointerId, Vec2 position, bool allowClick);

  Engine* engine_;
  Raycaster raycaster_;
  std::map<int, PointerEventData> presses_;
  Subscription pauseChanged_;
};

}  // namespace platform::ui
