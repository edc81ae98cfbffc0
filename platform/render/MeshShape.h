#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The built-in meshes a low-poly level is made of. Each is centred on its
// object's origin, one unit across in x and z unless stated:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2
//   Cone      base diameter 1, height 1, base at y = -0.5
//   Capsule   diameter 1, height 2 (caps included)
//   Plane     10 x 10 in x and z, facing +y
//   Torus     ring through radius 0.4 about y, tube radius 0.1
enum class MeshShape : std::int32_t { Box, Sphere, Cylinder, Cone, Capsule, Plane, Torus };

inline constexpr int kMeshShapeCount = 7;

[[nodiscard]] std::string_view ToString(MeshShape shape);

}  // namespace platform
