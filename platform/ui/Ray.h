#pragma once

#include <optional>

#include "platform/core/MathTypes.h"

namespace platform::ui {

// A half-line in world space; `direction` need not be normalised.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};

  // The ray an overlay canvas sees for a screen point: screen pixels are its world units.
  [[nodiscard]] static Ray ThroughScreenPoint(Vec2 screenPoint) {
    return {Vec3(screenPoint, -1.0e6f), Vec3(0.0f, 0.0f, 1.0f)};
  }
};

}  // namespace platform::ui
