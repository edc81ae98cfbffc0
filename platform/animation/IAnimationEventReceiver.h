#pragma once

#include <string_view>

namespace platform::animation {

// Hears the animation events of the clips an animator plays on the same scene
// object; every receiver on the object hears every event and picks its own.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;

  // value: the text the event was authored with.
  virtual void SendEvent(std::string_view value) = 0;
};

}  // namespace platform::animation
