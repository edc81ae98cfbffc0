#pragma once

#include <stdexcept>

namespace brevix {

// Adding or removing a listener whose callback type differs from the event's
// listeners, or removing from an event without listeners.
class BXListenerException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Broadcasting arguments the event's listeners cannot take.
class BXBroadcastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace brevix
