#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"

namespace platform::navigation {

class NavigationStatic;
struct NavigationSettings;

// A solid that walkers stay out of: the floors inside its outline between
// its bottom and its top are not walkable, whatever its surfaces enclose.
struct SolidVolume {
  std::vector<float> outline;  // x, y, z per corner of its convex outline seen from above
  float bottom = 0.0f;
  float top = 0.0f;
};

// World-space triangles the navigation mesh is rasterised from, with a Recast
// area per triangle: walkable where the surface is flat enough and the
// geometry is walkable, none elsewhere. Not-walkable shapes are also solids:
// Recast sees surfaces only, and would take the floor inside a closed
// building for a room.
struct NavigationGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<std::uint8_t> areas;
  std::vector<SolidVolume> solids;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};

  [[nodiscard]] int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  [[nodiscard]] int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  [[nodiscard]] bool IsEmpty() const { return triangles.empty(); }
};

// The shapes the markers stand for, as they are placed now.
[[nodiscard]] NavigationGeometry CollectGeometry(std::span<NavigationStatic* const> markers,
                                                 const NavigationSettings& settings);

}  // namespace platform::navigation
