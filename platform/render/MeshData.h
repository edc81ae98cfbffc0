#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/MeshShape.h"

namespace platform {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

// Triangles indexed into the vertices. Seen from outside, the corners of each
// triangle turn so that (b - a) x (c - a) points along the surface normal.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
};

// Built once per shape on first use and kept for the process.
[[nodiscard]] const MeshData& ShapeMesh(MeshShape shape);
[[nodiscard]] MeshData BuildShapeMesh(MeshShape shape);

}  // namespace platform
