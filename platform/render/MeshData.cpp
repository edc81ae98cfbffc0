/*
 * Generates the built-in shapes as indexed triangle meshes. Round shapes are described as a
 * profile of radius and height points that the builder sweeps around the y axis; flat parts are
 * added as rectangles and discs with vertices of their own, which keeps their edges hard. Each
 * shape function fills one builder and ends with Finish, which measures the bounds and gives the
 * mesh away. ShapeMesh keeps one finished copy of each shape, while BuildShapeMesh makes a new one
 * on every call.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

namespace platform {

std::string_view ToString(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return "Box";
    case MeshShape::Sphere: return "Sphere";
    case MeshShape::Cylinder: return "Cylinder";
    case MeshShape::Cone: return "Cone";
    case MeshShape::Capsule: return "Capsule";
    case MeshShape::Plane: return "Plane";
    case MeshShape::Torus: return "Torus";
  }
  // Reached only by a value cast from outside the enumerators.
  return "Unknown";
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRoundSegments = 12;

class MeshBuilder {
 public:
  std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.vertices.push_back({position, glm::normalize(normal), uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }

  // Triangles that collapse to a point or a line (at the poles of round
  // shapes) are left out: they would only cost fragments nobody sees.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = mesh_.vertices[a].position;
    const Vec3 area = glm::cross(mesh_.vertices[b].position - pa, mesh_.vertices[c].position - pa);
    // The cross product is twice the triangle's area as a vector, so this compares a squared
    // length. The limit is above zero because the cosine of a rounded quarter turn is about 4e-8
    // rather than 0, which leaves pole vertices slightly apart.
    if (glm::dot(area, area) < 1e-14f) return;
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // A flat rectangle facing `normal`, spanned by `u` and `v` (u x v = normal).
  void AddFace(Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    const std::uint32_t first = AddVertex(centre - u - v, normal, {0.0f, 0.0f});
    AddVertex(centre + u - v, normal, {1.0f, 0.0f});
    AddVertex(centre + u + v, normal, {1.0f, 1.0f});
    AddVertex(centre - u + v, normal, {0.0f, 1.0f});
    // Both triangles turn from u towards v, so with u x v along the normal they face outward.
    // Swapping u and v at a call would turn the face inside out.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
  }

  // A disc in the plane y = height facing up or down.
  void AddDisc(float height, float radius, bool facingUp) {
    const Vec3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    const std::uint32_t centre = AddVertex({0.0f, height, 0.0f}, normal, {0.5f, 0.5f});
    // The last rim vertex repeats the first, so here + 1 needs no wrap-around: 12 segments give 13
    // rim vertices and 12 triangles.
    for (int j = 0; j <= kRoundSegments; ++j) {
      const float angle = 2.0f * kPi * static_cast<float>(j) / kRoundSegments;
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      AddVertex({radius * c, height, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (std::uint32_t j = 0; j < kRoundSegments; ++j) {
      const std::uint32_t here = centre + 1 + j;
      // Angles run from +x towards +z, and x cross z points down, so the upward disc has to take
      // its rim vertices in reverse.
      if (facingUp) {
        AddTriangle(centre, here + 1, here);
      } else {
        AddTriangle(centre, here, here + 1);
      }
    }
  }

  struct ProfilePoint {
    float radius;
    float height;
    Vec2 normal;  // in the (radius, height) plane
  };

  // Sweeps a profile, listed so that its outward normal lies to the right of
  // the direction of travel, once around the y axis.
  void Revolve(std::span<const ProfilePoint> profile, int segments) {
    // Each ring has one vertex more than it has segments. The first and last share a position but
    // carry u = 0 and u = 1, so a texture does not run backwards across the seam.
    const auto ringSize = static_cast<std::uint32_t>(segments + 1);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
      const ProfilePoint& point = profile[i];
      // v follows the index of the point, not the distance along the profile. It divides by the
      // size less one, so a profile needs at least two points.
      const float v = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
      for (int j = 0; j <= segments; ++j) {
        const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        AddVertex({point.radius * c, point.height, point.radius * s},
                  {point.normal.x * c, point.normal.y, point.normal.x * s},
                  {static_cast<float>(j) / static_cast<float>(segments), v});
      }
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
      for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        // The same column in two neighbouring rings. For a profile going up at angle 0, the step
        // to the upper ring is +y and the step to the next column is +z; their cross product is
        // +x, which is outward.
        const std::uint32_t lower = first + i * ringSize + j;
        const std::uint32_t upper = lower + ringSize;
        AddTriangle(lower, upper, lower + 1);
        AddTriangle(lower + 1, upper, upper + 1);
      }
    }
  }

  MeshData Finish() {
    if (!mesh_.vertices.empty()) {
      // Starting from a real vertex rather than from zero keeps the box tight for a mesh that does
      // not contain the origin.
      mesh_.boundsMin = mesh_.boundsMax = mesh_.vertices.front().position;
      for (const MeshVertex& vertex : mesh_.vertices) {
        mesh_.boundsMin = glm::min(mesh_.boundsMin, vertex.position);
        mesh_.boundsMax = glm::max(mesh_.boundsMax, vertex.position);
      }
    }
    // The mesh is moved out, so a builder is spent after this call.
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

using Profile = std::vector<MeshBuilder::ProfilePoint>;

// A quarter circle of `radius` around (0, centreHeight), from angle `from` to `to` (radians, 0 = outward).
void AppendArc(Profile& profile, float radius, float centreHeight, float from, float to, int steps) {
  // Both ends are included, so 8 steps append 9 points.
  for (int k = 0; k <= steps; ++k) {
    const float angle = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
    const Vec2 normal{std::cos(angle), std::sin(angle)};
    profile.push_back({radius * normal.x, centreHeight + radius * normal.y, normal});
  }
}

MeshData Box() {
  MeshBuilder builder;
  constexpr float h = 0.5f;
  // Here u and v are half edges, and their order changes from face to face so that u x v matches
  // each normal.
  builder.AddFace({h, 0, 0}, {0, h, 0}, {0, 0, h}, {1, 0, 0});
  builder.AddFace({-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
  builder.AddFace({0, h, 0}, {0, 0, h}, {h, 0, 0}, {0, 1, 0});
  builder.AddFace({0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
  builder.AddFace({0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
  builder.AddFace({0, 0, -h}, {0, h, 0}, {h, 0, 0}, {0, 0, -1});
  return builder.Finish();
}

MeshData Sphere() {
  Profile profile;
  // Going from the bottom pole to the top keeps the outward normal on the right, as Revolve needs.
  // The 8 bands of 12 segments would make 192 triangles; one in each segment collapses at either
  // pole, which leaves 168.
  AppendArc(profile, 0.5f, 0.0f, -kPi / 2.0f, kPi / 2.0f, 8);
  MeshBuilder builder;
  builder.Revolve(profile, kRoundSegments);
  return builder.Finish();
}

MeshData Cylinder() {
  const Profile side{{0.5f, -1.0f, {1.0f, 0.0f}}, {0.5f, 1.0f, {1.0f, 0.0f}}};
  MeshBuilder builder;
  builder.Revolve(side, kRoundSegments);
  builder.AddDisc(1.0f, 0.5f, true);
  builder.AddDisc(-1.0f, 0.5f, false);
  return builder.Finish();
}

MeshData Cone() {
  // The side moves in by 0.5 while rising by 1, a direction of (-0.5, 1), and (1, 0.5) is
  // perpendicular to it.
  const Vec2 slant = glm::normalize(Vec2{1.0f, 0.5f});
  const Profile side{{0.5f, -0.5f, slant}, {0.0f, 0.5f, slant}};
  MeshBuilder builder;
  builder.Revolve(side, kRoundSegments);
  builder.AddDisc(-0.5f, 0.5f, false);
  return builder.Finish();
}

MeshData Capsule() {
  Profile profile;
  AppendArc(profile, 0.5f, -0.5f, -kPi / 2.0f, 0.0f, 4);
  // The first arc ends at radius 0.5, height -0.5 and this one starts at radius 0.5, height 0.5.
  // Sweeping the joined profile fills the gap between them, which becomes the straight wall.
  AppendArc(profile, 0.5f, 0.5f, 0.0f, kPi / 2.0f, 4);
  MeshBuilder builder;
  builder.Revolve(profile, kRoundSegments);
  return builder.Finish();
}

MeshData Plane() {
  MeshBuilder builder;
  // Texture u runs along +x, v along -z, so a picture seen from above with
  // +z at the top of the screen reads upright.
  builder.AddFace({0, 0, 0}, {5, 0, 0}, {0, 0, -5}, {0, 1, 0});
  return builder.Finish();
}

MeshData Torus() {
  constexpr float ringRadius = 0.4f;
  constexpr float tubeRadius = 0.1f;
  Profile profile;
  constexpr int steps = 8;
  // The ninth point closes the tube on the first one but has v = 1 instead of 0. Radii run from
  // 0.3 to 0.5.
  for (int k = 0; k <= steps; ++k) {
    const float angle = -kPi + 2.0f * kPi * static_cast<float>(k) / steps;
    const Vec2 normal{std::cos(angle), std::sin(angle)};
    profile.push_back({ringRadius + tubeRadius * normal.x, tubeRadius * normal.y, normal});
  }
  MeshBuilder builder;
  builder.Revolve(profile, 16);
  return builder.Finish();
}

}  // namespace

MeshData BuildShapeMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return Box();
    case MeshShape::Sphere: return Sphere();
    case MeshShape::Cylinder: return Cylinder();
    case MeshShape::Cone: return Cone();
    case MeshShape::Capsule: return Capsule();
    case MeshShape::Plane: return Plane();
    case MeshShape::Torus: return Torus();
  }
  // An unlisted value builds a box, in line with the fallback in ShapeMesh.
  return Box();
}

const MeshData& ShapeMesh(MeshShape shape) {
  static const std::array<MeshData, kMeshShapeCount> meshes = [] {
    std::array<MeshData, kMeshShapeCount> built;
    // The array is filled by enumerator value, so the shapes must stay numbered from 0 without
    // gaps and kMeshShapeCount must match them.
    for (int i = 0; i < kMeshShapeCount; ++i)
      built[static_cast<std::size_t>(i)] = BuildShapeMesh(static_cast<MeshShape>(i));
    return built;
  }();
  // A negative value turns into a huge index here, so the one comparison below catches both ends
  // of the range.
  const auto index = static_cast<std::size_t>(shape);
  return index < meshes.size() ? meshes[index] : meshes[0];
}

}  // namespace platform
