#pragma once

#include "platform/core/Reflect.h"

namespace brevix {

// Implemented by behaviours on a pooled object's root that restore a state
// of their own each time the object goes back to its pool. The pools find
// them once, when the object is made, in the object's behaviour order.
class IBXPoolReset {
 public:
  virtual ~IBXPoolReset() = default;
  virtual void Reset() = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
