#pragma once

#include <cstdint>

namespace platform::ui {

// One of nine places in a rectangle, vertical part first, then horizontal:
// where a text's lines or a layout group's children sit.
enum class RectAlignment : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0 left, 1 centre, 2 right.
[[nodiscard]] constexpr int HorizontalPart(RectAlignment alignment) { return static_cast<int>(alignment) % 3; }
// 0 upper, 1 middle, 2 lower.
[[nodiscard]] constexpr int VerticalPart(RectAlignment alignment) { return static_cast<int>(alignment) / 3; }

}  // namespace platform::ui
