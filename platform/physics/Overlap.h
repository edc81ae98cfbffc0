#pragma once

#include "platform/physics/Shapes.h"

namespace platform {

// Narrow phase: whether two solid shapes share at least one point. Exact up to
// float rounding for every pair, oriented boxes included.
[[nodiscard]] bool Overlaps(const Sphere& a, const Sphere& b);
[[nodiscard]] bool Overlaps(const Sphere& sphere, const OrientedBox& box);
[[nodiscard]] bool Overlaps(const Capsule& capsule, const Sphere& sphere);
[[nodiscard]] bool Overlaps(const Capsule& capsule, const OrientedBox& box);
[[nodiscard]] bool Overlaps(const Capsule& a, const Capsule& b);
// Separating-axis test over the 15 candidate axes of two boxes.
[[nodiscard]] bool Overlaps(const OrientedBox& a, const OrientedBox& b);

[[nodiscard]] bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace platform
