#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>

#include "platform/navigation/NavigationGeometry.h"
#include "platform/navigation/NavigationSettings.h"

namespace platform::navigation {

// A navigation mesh in tiles with a tile cache beside it, so that obstacles
// rebuild only the tiles they touch. Built once from the geometry; Detour
// objects are owned here and freed with it.
class TiledNavMesh {
 public:
  // None when the geometry has no walkable surface at all.
  [[nodiscard]] static std::unique_ptr<TiledNavMesh> Build(const NavigationGeometry& geometry,
                                                           const NavigationSettings& settings);
  ~TiledNavMesh();
  TiledNavMesh(const TiledNavMesh&) = delete;
  TiledNavMesh& operator=(const TiledNavMesh&) = delete;

  [[nodiscard]] dtNavMesh& Mesh() { return *mesh_; }
  [[nodiscard]] const dtNavMesh& Mesh() const { return *mesh_; }
  [[nodiscard]] dtTileCache& Cache() { return *cache_; }
  [[nodiscard]] const dtNavMeshQuery& Query() const { return *query_; }
  [[nodiscard]] const dtQueryFilter& Filter() const { return filter_; }

  [[nodiscard]] int TileCount() const;
  [[nodiscard]] int PolygonCount() const;

  // Runs the tile cache until every queued obstacle change is carved.
  void Flush();

 private:
  TiledNavMesh();

  template <class Visit>
  void ForEachTile(Visit visit) const {
    for (int index = 0; index < mesh_->getMaxTiles(); ++index) {
      const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(index);
      if (tile != nullptr && tile->header != nullptr) visit(*tile);
    }
  }

  struct Callbacks;
  std::unique_ptr<Callbacks> callbacks_;
  dtNavMesh* mesh_ = nullptr;
  dtTileCache* cache_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
};

}  // namespace platform::navigation
