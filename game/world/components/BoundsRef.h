#pragma once

#include <utility>

#include "framework/entities/BXComponent.h"
#include "framework/entities/Box.h"
#include "platform/core/Reflect.h"

namespace game {

// The box of a stack item; its size is the cell size of the item stacks.
struct BoundsRef {
  brevix::Box instance;

 private:
  static const platform::Registered registration_;
};

// Authors BoundsRef on a scene object; read in scene files as "_BoundsRef".
class BoundsRefWrapper final : public brevix::BXComponent<BoundsRef> {
 public:
  // The authored value, for editing the box in place.
  [[nodiscard]] const BoundsRef& TargetValue() const { return Value(); }
  void SetTargetValue(BoundsRef value) { SetValue(std::move(value)); }

 private:
  static const platform::Registered registration_;
};

}  // namespace game
