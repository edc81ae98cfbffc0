/*
 * Gathers the world-space triangles, walkability marks and solid volumes from which the navigation
 * mesh is built. CollectGeometry walks each marker's object tree, and AddShape appends each
 * renderer's mesh to shared arrays. Walkable shapes are then marked by slope, while others become
 * solids with a convex outline. Since the arrays are shared, each step works from the index where
 * its own shape begins.
 */
#include "platform/navigation/NavigationGeometry.h"

#include <Recast.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/navigation/NavigationStatic.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace platform::navigation {

namespace {

// Positive when b lies to the left of the line from origin to a, zero when the three are in line:
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 origin, Vec2 a, Vec2 b) {
  return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// The convex outline of the points seen from above (x, z), by the monotone chain.
std::vector<Vec2> ConvexOutline(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // std::unique drops adjacent equals only, so it relies on the sort above, as do both chain
  // passes below.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Vec2> hull(points.size() * 2);
  std::size_t count = 0;
  for (const Vec2 point : points) {
    while (count >= 2 && Cross(hull[count - 2], hull[count - 1], point) <= 0.0f) --count;
    hull[count++] = point;
  }
  // The return pass may not pop the last point of the first pass, so it needs at least one point
  // of its own before it starts popping.
  const std::size_t lower = count + 1;
  for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
    while (count >= lower && Cross(hull[count - 2], hull[count - 1], *it) <= 0.0f) --count;
    hull[count++] = *it;
  }
  // The return pass ends on the starting point again, so the last entry is dropped: a square fills
  // 5 entries and keeps 4. Points all in one line come out as 2.
  hull.resize(count - 1);
  return hull;
}

// Takes every vertex from firstVertex to the end of the array as one shape, so it must run before
// the next shape is appended.
void AddSolid(NavigationGeometry& geometry, int firstVertex) {
  std::vector<Vec2> points;
  SolidVolume solid;
  solid.bottom = geometry.vertices[static_cast<std::size_t>(firstVertex) * 3 + 1];
  solid.top = solid.bottom;
  for (std::size_t index = static_cast<std::size_t>(firstVertex) * 3; index < geometry.vertices.size(); index += 3) {
    points.emplace_back(geometry.vertices[index], geometry.vertices[index + 2]);
    solid.bottom = std::min(solid.bottom, geometry.vertices[index + 1]);
    solid.top = std::max(solid.top, geometry.vertices[index + 1]);
  }
  const std::vector<Vec2> outline = ConvexOutline(std::move(points));
  // A shape with no area seen from above, such as a vertical flat wall, encloses no floor and adds
  // no solid. Its triangles stay in the geometry.
  if (outline.size() < 3) return;
  for (const Vec2 corner : outline) solid.outline.insert(solid.outline.end(), {corner.x, solid.bottom, corner.y});
  geometry.solids.push_back(std::move(solid));
}

void AddShape(NavigationGeometry& geometry, const MeshData& mesh, const Mat4& toWorld, NavigationArea area,
              const NavigationSettings& settings) {
  const int firstVertex = geometry.VertexCount();
  for (const MeshVertex& vertex : mesh.vertices) {
    const Vec3 world = Vec3(toWorld * Vec4(vertex.position, 1.0f));
    geometry.vertices.insert(geometry.vertices.end(), {world.x, world.y, world.z});
    // The first vertex of the whole geometry starts the bounds; otherwise the default zero corners
    // would stretch them to the world origin.
    if (geometry.VertexCount() == 1) {
      geometry.boundsMin = geometry.boundsMax = world;
    } else {
      geometry.boundsMin = glm::min(geometry.boundsMin, world);
      geometry.boundsMax = glm::max(geometry.boundsMax, world);
    }
  }
  // A mirroring scale turns the triangles inside out; turn them back so that
  // Recast's normals still point out of the shape.
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
  const std::size_t firstTriangle = geometry.areas.size();
  for (std::size_t index = 0; index + 2 < mesh.indices.size(); index += 3) {
    const int a = firstVertex + static_cast<int>(mesh.indices[index]);
    const int b = firstVertex + static_cast<int>(mesh.indices[index + 1]);
    const int c = firstVertex + static_cast<int>(mesh.indices[index + 2]);
    if (mirrored) {
      geometry.triangles.insert(geometry.triangles.end(), {a, c, b});
    } else {
      geometry.triangles.insert(geometry.triangles.end(), {a, b, c});
    }
    // Recast's marking sets triangles that are flat enough to walkable and leaves the others
    // alone, so each must start as null.
    geometry.areas.push_back(RC_NULL_AREA);
  }
  if (area != NavigationArea::Walkable) {
    AddSolid(geometry, firstVertex);
    return;
  }
  const int count = static_cast<int>(geometry.areas.size() - firstTriangle);
  rcContext context(false);
  // The vertex array is passed whole because triangle indices count from its start, but triangles
  // and areas begin at this shape. Marking from the beginning would make flat tops of earlier
  // not-walkable shapes walkable.
  rcMarkWalkableTriangles(&context, settings.agentMaxSlope, geometry.vertices.data(), geometry.VertexCount(),
                          geometry.triangles.data() + firstTriangle * 3, count, geometry.areas.data() + firstTriangle);
}

void CollectFrom(NavigationGeometry& geometry, const GameObject& object, const NavigationStatic& marker,
                 const NavigationSettings& settings) {
  if (!object.ActiveInHierarchy()) return;
  if (&object != &marker.GetGameObject()) {
    // A child whose own marker is disabled does not stop the walk, so it is collected with this
    // marker's area.
    if (const auto* own = object.GetBehaviour<NavigationStatic>(); own != nullptr && own->Enabled()) return;
  }
  for (const auto& behaviour : object.Behaviours()) {
    const auto* renderer = dynamic_cast<const MeshRenderer*>(behaviour.get());
    if (renderer == nullptr || renderer->IsDestroyed()) continue;
    AddShape(geometry, ShapeMesh(renderer->Shape()), object.GetTransform().LocalToWorldMatrix(), marker.Area(),
             settings);
  }
  for (const GameObject* child : object.Children()) CollectFrom(geometry, *child, marker, settings);
}

}  // namespace

NavigationGeometry CollectGeometry(std::span<NavigationStatic* const> markers, const NavigationSettings& settings) {
  NavigationGeometry geometry;
  for (const NavigationStatic* marker : markers) CollectFrom(geometry, marker->GetGameObject(), *marker, settings);
  return geometry;
}

}  // namespace platform::navigation
