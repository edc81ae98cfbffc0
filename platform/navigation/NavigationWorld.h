#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Signal.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationSettings.h"

namespace platform {
class Engine;
}

namespace platform::navigation {

class NavigationStatic;
class NavMeshAgent;
class TiledNavMesh;

// A point on the mesh and the polygon that holds it.
struct MeshPoint {
  std::uint64_t polygon = 0;
  Vec3 position{0.0f};
};

// The navigation of one engine: the mesh built from the navigation-static
// markers, the obstacles carved into it and the agents walking on it.
//
// Once a frame, at Stage::Navigation: when markers came or went since the
// last build (a level loaded or unloaded), the mesh is built again from all of
// them and every enabled obstacle is carved into it; then obstacles switched
// on, off or moved are carved, and agents on changed ground are put back on
// the mesh. A query while markers are pending builds first, so an agent
// switched on right after a load finds the new mesh.
//
// One per engine: create it after the Engine and destroy it before.
class NavigationWorld {
 public:
  explicit NavigationWorld(Engine& engine, NavigationSettings settings = {});
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // The navigation of the engine, or none.
  [[nodiscard]] static NavigationWorld* Find(const Engine& engine);

  [[nodiscard]] const NavigationSettings& Settings() const { return settings_; }
  // Takes effect at the next build.
  void SetSettings(const NavigationSettings& settings);

  // What Stage::Navigation runs; tests and tools may call it between frames.
  void Update();

  [[nodiscard]] bool HasMesh() const;
  [[nodiscard]] int TileCount() const;
  [[nodiscard]] int PolygonCount() const;
  [[nodiscard]] int BuildCount() const { return buildCount_; }
  [[nodiscard]] double LastBuildSeconds() const { return lastBuildSeconds_; }

  // The nearest point of the mesh within the box of these half extents; none
  // when no polygon reaches into it.
  [[nodiscard]] std::optional<MeshPoint> FindNearest(Vec3 position, Vec3 halfExtents);
  // The walk from `from` on `polygon` towards `to`, stopped and slid along the
  // mesh's edges, at the height of the polygon it ends on. None when the
  // polygon is not part of the current mesh.
  [[nodiscard]] std::optional<MeshPoint> MoveAlongSurface(std::uint64_t polygon, Vec3 from, Vec3 to);
  // The corners of the shortest walk on the mesh from the polygon nearest
  // `from` to the one nearest `to` (each looked for within `halfExtents`),
  // ending at the point nearest `to`; empty when either has no polygon. When
  // `to` cannot be reached the walk ends as close to it as the mesh allows.
  [[nodiscard]] std::vector<Vec3> FindPath(Vec3 from, Vec3 to, Vec3 halfExtents);
  // Whether a straight walk from the polygon nearest `from` reaches `to`
  // without leaving the mesh: what a walker heading straight there meets.
  [[nodiscard]] bool IsWalkClear(Vec3 from, Vec3 to, Vec3 halfExtents);
  // Changes at every build and every carve: polygons of an older version may be gone.
  [[nodiscard]] std::uint64_t MeshVersion() const { return meshVersion_; }

  // ---- kept by the behaviours ----
  void AddStatic(NavigationStatic& marker);
  void RemoveStatic(NavigationStatic& marker);
  void MarkGeometryChanged() { geometryChanged_ = true; }
  [[nodiscard]] bool IsGeometryChanged() const { return geometryChanged_; }
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  // Builds when markers are pending; what an agent does before it asks the mesh.
  void BuildIfChanged();

 private:
  struct PlacedObstacle {
    NavMeshObstacle* obstacle = nullptr;
    std::uint32_t reference = 0;  // in the tile cache; 0 while not carved
    ObstacleFootprint footprint;
  };

  void Build();
  // Queues the obstacle in the tile cache; false when the cache has no room.
  bool Carve(PlacedObstacle& placed);
  void Uncarve(std::uint32_t reference);
  void CarveObstacles();
  void ReprojectAgents();

  Engine* engine_;
  NavigationSettings settings_;
  std::unique_ptr<TiledNavMesh> mesh_;
  std::vector<NavigationStatic*> statics_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<PlacedObstacle> obstacles_;
  std::vector<std::uint32_t> uncarve_;
  bool geometryChanged_ = false;
  bool obstacleFullWarned_ = false;
  int buildCount_ = 0;
  double lastBuildSeconds_ = 0.0;
  std::uint64_t meshVersion_ = 1;
  Subscription stage_;
};

}  // namespace platform::navigation
