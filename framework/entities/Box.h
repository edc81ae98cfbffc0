/*
 * Stores a box as centre and half-sizes and works out its full size and corners on request.
 */
#pragma once

#include "platform/core/MathTypes.h"
#include "platform/core/Reflect.h"

namespace brevix {

// An axis-aligned box by centre and extents (half-sizes), as authored.
struct Box {
  platform::Vec3 center{0.0f};
  platform::Vec3 extents{0.5f};

  // A centre of 0 and a size of 4 on an axis give an extent of 2, so Min is -2 and Max is 2.
  [[nodiscard]] static Box FromCenterAndSize(platform::Vec3 center, platform::Vec3 size) {
    return {center, size * 0.5f};
  }
  [[nodiscard]] platform::Vec3 Size() const { return extents * 2.0f; }
  [[nodiscard]] platform::Vec3 Min() const { return center - extents; }
  [[nodiscard]] platform::Vec3 Max() const { return center + extents; }

  friend bool operator==(const Box&, const Box&) = default;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
