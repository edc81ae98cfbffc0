/*
 * Handlers that keep what the event system sends them, for tests to compare afterwards.
 * PointerRecorder passes all four kinds of event through one function, which stores a short text
 * and a full copy side by side, and can be told to fail on a press. DownOnlyRecorder just counts
 * presses, for cases where an object takes the press but has no use for the rest.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui::testing {

// Writes down every pointer event it gets as "<kind> x,y".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  void OnPointerDown(const PointerEventData& event) override { Record("down", event); }
  void OnDrag(const PointerEventData& event) override { Record("drag", event); }
  void OnPointerUp(const PointerEventData& event) override { Record("up", event); }
  void OnPointerClick(const PointerEventData& event) override { Record("click", event); }

  // Runs in step with events: entry i of both describes the same call.
  std::vector<std::string> log;
  std::vector<PointerEventData> events;
  bool throwOnDown = false;

 private:
  // Coordinates are cut towards zero, not rounded, so 340.9 is written as 340. Both lists are
  // filled before the throw, so a failed press is recorded as well.
  void Record(const char* kind, const PointerEventData& event) {
    log.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(event.position.x)) + "," +
                  std::to_string(static_cast<int>(event.position.y)));
    events.push_back(event);
    if (throwOnDown && std::string(kind) == "down") throw std::runtime_error("handler failed");
  }
};

// Takes presses only: no drag, up or click handler.
class DownOnlyRecorder : public Behaviour, public IPointerDownHandler {
 public:
  void OnPointerDown(const PointerEventData& /*event*/) override { ++downs; }
  int downs = 0;
};

}  // namespace platform::ui::testing
