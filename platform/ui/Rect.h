#pragma once

#include "platform/core/MathTypes.h"

namespace platform::ui {

// An axis-aligned rectangle: x and y of its bottom-left corner, then its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  [[nodiscard]] static Rect FromVec4(Vec4 xywh) { return {xywh.x, xywh.y, xywh.z, xywh.w}; }

  [[nodiscard]] Vec2 Min() const { return {x, y}; }
  [[nodiscard]] Vec2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] Vec2 Size() const { return {width, height}; }
  [[nodiscard]] Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges are inside, so adjacent rectangles both report a point on their shared edge.
  [[nodiscard]] bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::ui
