#pragma once

#include <utility>

#include "framework/entities/BXComponent.h"
#include "framework/entities/Box.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflect.h"

namespace game {

// The culling box.
struct VisibilityBounds {
  platform::Vec3 offset{0.0f};
  platform::Vec3 size{0.0f};  // half the box's size along each axis

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  brevix::Box bounds;

 private:
  static const platform::Registered registration_;
};

// Completion hook: the box is centred on offset with extents size.
void Init(VisibilityBounds& component);

// Authors VisibilityBounds on a scene object; read in scene files as "_VisibilityBounds".
class VisibilityBoundsWrapper final : public brevix::BXComponent<VisibilityBounds> {
 public:
  // The authored value, for editing the box in place.
  [[nodiscard]] const VisibilityBounds& TargetValue() const { return Value(); }
  void SetTargetValue(VisibilityBounds value) { SetValue(std::move(value)); }

 private:
  static const platform::Registered registration_;
};

}  // namespace game
