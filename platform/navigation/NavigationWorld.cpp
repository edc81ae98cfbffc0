/*
 * Owns one engine's navigation mesh and keeps it in step with the registered markers, obstacles
 * and agents. Marker changes set geometryChanged_, and the next update or FindNearest call
 * rebuilds from scratch. Obstacles are carved by comparing footprints with the ones last carved.
 * Both paths raise meshVersion_ and snap the agents again, since polygon references may have died.
 * Queries pass through FindNearest first, while MoveAlongSurface expects a polygon the caller
 * already holds.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationGeometry.h"
#include "platform/navigation/TiledNavMesh.h"

namespace platform::navigation {

namespace {

std::unordered_map<const Engine*, NavigationWorld*>& Worlds() {
  static std::unordered_map<const Engine*, NavigationWorld*> worlds;
  return worlds;
}

constexpr int kMaxVisited = 16;

}  // namespace

NavigationWorld::NavigationWorld(Engine& engine, NavigationSettings settings) : engine_(&engine), settings_(settings) {
  auto [entry, added] = Worlds().emplace(&engine, this);
  // Thrown before the stage handler is added, and the destructor does not run for a failed
  // constructor, so the first world keeps its entry.
  if (!added) throw std::logic_error("This engine already has a navigation world");
  stage_ = engine.AddStageHandler(Stage::Navigation, [this] { Update(); });
}

NavigationWorld::~NavigationWorld() {
  // The handler goes first so that no stage can call Update on a world being taken apart. Agents
  // are then marked off the mesh, and erasing the entry makes Find return null for behaviours that
  // outlive this world.
  stage_.Reset();
  for (NavMeshAgent* agent : agents_) agent->polygon_ = 0;
  Worlds().erase(engine_);
}

NavigationWorld* NavigationWorld::Find(const Engine& engine) {
  const auto found = Worlds().find(&engine);
  return found == Worlds().end() ? nullptr : found->second;
}

void NavigationWorld::SetSettings(const NavigationSettings& settings) {
  settings_ = settings;
  geometryChanged_ = true;
}

void NavigationWorld::Update() {
  BuildIfChanged();
  // After a build, which carves as well, obstacles already carved compare equal and are skipped.
  CarveObstacles();
}

bool NavigationWorld::HasMesh() const { return mesh_ != nullptr; }
int NavigationWorld::TileCount() const { return mesh_ ? mesh_->TileCount() : 0; }
int NavigationWorld::PolygonCount() const { return mesh_ ? mesh_->PolygonCount() : 0; }

void NavigationWorld::BuildIfChanged() {
  if (geometryChanged_) Build();
}

void NavigationWorld::Build() {
  // Cleared before the work, because the snapping at the end calls FindNearest, which would
  // otherwise start another build.
  geometryChanged_ = false;
  const auto start = std::chrono::steady_clock::now();
  // The old cache goes with the old mesh, and with it every carved obstacle.
  mesh_.reset();
  // References belong to the cache just dropped; used on the new one they could name a different
  // obstacle. Zeroing them makes CarveObstacles add each obstacle again.
  uncarve_.clear();
  for (PlacedObstacle& placed : obstacles_) placed.reference = 0;
  mesh_ = TiledNavMesh::Build(CollectGeometry(statics_, settings_), settings_);
  lastBuildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++buildCount_;
  ++meshVersion_;
  CarveObstacles();
  // CarveObstacles snaps the agents only if it carved something, so this call covers a build
  // without obstacles, or one that yields no mesh and leaves agents at polygon 0.
  ReprojectAgents();
}

bool NavigationWorld::Carve(PlacedObstacle& placed) {
  dtTileCache& cache = mesh_->Cache();
  const ObstacleFootprint& shape = placed.footprint;
  auto request = [&] {
    dtObstacleRef reference = 0;
    dtStatus status = 0;
    if (shape.shape == ObstacleShape::Box) {
      status = cache.addBoxObstacle(&shape.center.x, &shape.halfExtents.x, shape.yawRadians, &reference);
    } else {
      status = cache.addObstacle(&shape.center.x, shape.radius, shape.height, &reference);
    }
    placed.reference = dtStatusSucceed(status) ? reference : 0;
    return status;
  };
  dtStatus status = request();
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    // The cache takes a limited number of requests between updates.
    mesh_->Flush();
    // Flushing empties the request queue, so one retry is enough for that case. A failure for lack
    // of obstacle slots remains and is returned with reference 0.
    status = request();
  }
  return dtStatusSucceed(status);
}

void NavigationWorld::Uncarve(std::uint32_t reference) {
  if (dtStatusDetail(mesh_->Cache().removeObstacle(reference), DT_BUFFER_TOO_SMALL)) {
    mesh_->Flush();
    (void)mesh_->Cache().removeObstacle(reference);
  }
}

void NavigationWorld::CarveObstacles() {
  if (!mesh_) return;
  bool changed = false;
  for (const std::uint32_t reference : uncarve_) {
    Uncarve(reference);
    changed = true;
  }
  uncarve_.clear();
  for (PlacedObstacle& placed : obstacles_) {
    const ObstacleFootprint footprint = placed.obstacle->Footprint(settings_);
    // Moves, scaling and setter calls are all found by this exact comparison. A reference of 0
    // marks an obstacle still to be carved, whatever its footprint.
    if (placed.reference != 0 && footprint == placed.footprint) continue;
    if (placed.reference != 0) Uncarve(std::exchange(placed.reference, 0));
    placed.footprint = footprint;
    changed = true;
    if (!Carve(placed) && !obstacleFullWarned_) {
      obstacleFullWarned_ = true;
      Log::Warning("The navigation mesh takes at most " + std::to_string(settings_.maxObstacles) +
                       " obstacles; this one is not carved",
                   placed.obstacle);
    }
  }
  if (!changed) return;
  mesh_->Flush();
  // Raised before the agents snap, because Snap stores the version it sees; raised later, it would
  // make each agent snap again at its next Move.
  ++meshVersion_;
  ReprojectAgents();
}

void NavigationWorld::ReprojectAgents() {
  // An agent may switch itself off from a listener; walk a copy.
  const std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* agent : agents) {
    // The pointer is looked up before use, as an agent removed by an earlier snap may no longer
    // exist.
    if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) agent->Snap(*this);
  }
}

std::optional<MeshPoint> NavigationWorld::FindNearest(Vec3 position, Vec3 halfExtents) {
  BuildIfChanged();
  if (!mesh_) return std::nullopt;
  dtPolyRef polygon = 0;
  Vec3 nearest{0.0f};
  const dtStatus status =
      mesh_->Query().findNearestPoly(&position.x, &halfExtents.x, &mesh_->Filter(), &polygon, &nearest.x);
  // Detour reports success with polygon 0 when the search box holds no polygon, so the status
  // alone is not enough.
  if (dtStatusFailed(status) || polygon == 0) return std::nullopt;
  return MeshPoint{polygon, nearest};
}

std::vector<Vec3> NavigationWorld::FindPath(Vec3 from, Vec3 to, Vec3 halfExtents) {
  // Any pending build happens in this first call, so both end polygons come from the same mesh,
  // and a found start also proves that mesh_ is set.
  const std::optional<MeshPoint> start = FindNearest(from, halfExtents);
  const std::optional<MeshPoint> end = FindNearest(to, halfExtents);
  if (!start || !end) return {};
  constexpr int kMaxPolygons = 256;
  dtPolyRef corridor[kMaxPolygons];
  int corridorCount = 0;
  const dtNavMeshQuery& query = mesh_->Query();
  if (dtStatusFailed(query.findPath(start->polygon, end->polygon, &start->position.x, &end->position.x,
                                    &mesh_->Filter(), corridor, &corridorCount, kMaxPolygons)) ||
      corridorCount == 0) {
    return {};
  }
  // A partial corridor ends on the polygon nearest the goal: the walk ends at its closest point.
  Vec3 goal = end->position;
  // This also holds for a corridor cut off at kMaxPolygons, so a very long walk ends part of the
  // way.
  if (corridor[corridorCount - 1] != end->polygon) {
    query.closestPointOnPoly(corridor[corridorCount - 1], &end->position.x, &goal.x, nullptr);
  }
  Vec3 corners[kMaxPolygons];
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(&start->position.x, &goal.x, corridor, corridorCount, &corners[0].x,
                                            nullptr, nullptr, &cornerCount, kMaxPolygons))) {
    return {};
  }
  return {corners, corners + cornerCount};
}

bool NavigationWorld::IsWalkClear(Vec3 from, Vec3 to, Vec3 halfExtents) {
  const std::optional<MeshPoint> start = FindNearest(from, halfExtents);
  if (!start) return false;
  float hitShare = 0.0f;
  Vec3 hitNormal{0.0f};
  int visitedCount = 0;
  const dtStatus status = mesh_->Query().raycast(start->polygon, &start->position.x, &to.x, &mesh_->Filter(), &hitShare,
                                                 &hitNormal.x, nullptr, &visitedCount, 0);
  // The share of the way walked before an edge; past 1 when no edge is met.
  return dtStatusSucceed(status) && hitShare > 1.0f;
}

std::optional<MeshPoint> NavigationWorld::MoveAlongSurface(std::uint64_t polygon, Vec3 from, Vec3 to) {
  if (!mesh_) return std::nullopt;
  const auto start = static_cast<dtPolyRef>(polygon);
  // Refuses polygons whose tile was replaced by a carve. After a full build an old number could
  // match a new polygon, so NavMeshAgent compares MeshVersion first.
  if (!mesh_->Mesh().isValidPolyRef(start)) return std::nullopt;
  dtPolyRef visited[kMaxVisited];
  int visitedCount = 0;
  Vec3 result{0.0f};
  const dtStatus status = mesh_->Query().moveAlongSurface(start, &from.x, &to.x, &mesh_->Filter(), &result.x, visited,
                                                          &visitedCount, kMaxVisited);
  if (dtStatusFailed(status)) return std::nullopt;
  // The last polygon visited holds the result; the caller must keep it as the start of the next
  // move.
  const dtPolyRef end = visitedCount > 0 ? visited[visitedCount - 1] : start;
  float height = 0.0f;
  // Detour slides in the horizontal plane without following the ground's height, so it is looked
  // up here. If that fails, the y from the slide stays.
  if (dtStatusSucceed(mesh_->Query().getPolyHeight(end, &result.x, &height))) result.y = height;
  return MeshPoint{end, result};
}

void NavigationWorld::AddStatic(NavigationStatic& marker) {
  if (std::find(statics_.begin(), statics_.end(), &marker) == statics_.end()) statics_.push_back(&marker);
  // Set even for a marker already listed, so adding always leads to a rebuild, while removing an
  // unknown marker does not.
  geometryChanged_ = true;
}

void NavigationWorld::RemoveStatic(NavigationStatic& marker) {
  if (std::erase(statics_, &marker) > 0) geometryChanged_ = true;
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) { std::erase(agents_, &agent); }

void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
  const bool known = std::any_of(obstacles_.begin(), obstacles_.end(),
                                 [&](const PlacedObstacle& placed) { return placed.obstacle == &obstacle; });
  // Nothing is carved yet: the reference of 0 leaves that to the next CarveObstacles.
  if (!known) obstacles_.push_back({&obstacle, 0, {}});
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
  const auto found = std::find_if(obstacles_.begin(), obstacles_.end(),
                                  [&](const PlacedObstacle& placed) { return placed.obstacle == &obstacle; });
  if (found == obstacles_.end()) return;
  // The obstacle's pointer is dropped at once and its hole closes at the next carve, for which the
  // number is enough. Switched off and on within a frame, it is queued here and carved anew under
  // a fresh entry.
  if (found->reference != 0) uncarve_.push_back(found->reference);
  obstacles_.erase(found);
}

}  // namespace platform::navigation
