/*
 * Cuts world geometry into a grid of tiles, stores each tile's walkable layers in a Detour tile
 * cache, and builds the navigation mesh from that cache. Build runs in two passes: Recast turns
 * the triangles into layers and the cache takes them, then the cache makes mesh tiles from what it
 * holds, so the second pass depends on the first. The cache, the mesh and the query are allocated
 * in that order and owned by the object, whose callbacks the cache goes on using. Later obstacle
 * changes go through the cache, and Flush carries them into the same mesh.
 */
#include "platform/navigation/TiledNavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::navigation {

namespace {

// Used both to size the tile tables and to cap the layers stored per tile, so the two stay in
// step.
constexpr int kLayersPerTile = 4;
// Size of the query's node pool; a path search that uses it up ends with a partial result.
constexpr int kMaxQueryNodes = 2048;
// Set on walkable polygons by WalkableMeshProcess and required by the query filter; the two must
// agree.
constexpr unsigned short kWalkFlag = 1;
// A tile cache update rebuilds one tile; this many in a row is far past any real change.
constexpr int kMaxFlushSteps = 4096;

// Layers are small and live in memory; compressing them buys nothing here.
class PassThroughCompressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    // Data is copied unchanged, so the output needs exactly as much room as the input.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Every polygon the cache makes is walkable ground; obstacles leave holes, not areas.
class WalkableMeshProcess final : public dtTileCacheMeshProcess {
 public:
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int index = 0; index < params->polyCount; ++index) {
      // A polygon with no flags never matches the filter's include flags, so queries pass over it.
      polyFlags[index] = polyAreas[index] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
    }
  }
};

// The free function is part of the type, so the deleter holds no state. The aliases below release
// each tile's Recast buffers at the end of its loop pass, also when a later step throws.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* value) const { Free(value); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSet = std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

// Gives the smallest power of two not below the value: 400 gives 512, 512 stays 512, and 0 gives
// 1.
unsigned int NextPowerOfTwo(unsigned int value) {
  unsigned int power = 1;
  while (power < value) power <<= 1;
  return power;
}

// Rounds down, so 512 gives 9 and 1000 gives 9 as well; 0 gives 0.
unsigned int Log2(unsigned int value) {
  unsigned int bits = 0;
  while ((1u << (bits + 1)) <= value) ++bits;
  return bits;
}

rcConfig MakeConfig(const NavigationSettings& settings) {
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  // Lengths become whole cells, rounded against the agent: height and radius up, climb down. With
  // cells of 0.3, a height of 2.0 takes 7 cells, a climb of 0.5 takes 1 and a radius of 0.5 takes
  // 2.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.tileSize = settings.tileSizeCells;
  // Extra cells around the tile let filtering and erosion see the neighbouring ground; without
  // them each tile would be eroded along its own edges and leave gaps at the seams. A radius of 2
  // cells gives a border of 5, so a 48-cell tile is rasterised 58 cells wide.
  config.borderSize = config.walkableRadius + 3;
  config.width = config.tileSize + config.borderSize * 2;
  config.height = config.tileSize + config.borderSize * 2;
  return config;
}

}  // namespace

// The cache keeps plain pointers to these, so they live on the heap for as long as the object
// does.
struct TiledNavMesh::Callbacks {
  dtTileCacheAlloc allocator;
  PassThroughCompressor compressor;
  WalkableMeshProcess meshProcess;
};

TiledNavMesh::TiledNavMesh() : callbacks_(std::make_unique<Callbacks>()) {
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
}

TiledNavMesh::~TiledNavMesh() {
  // The query refers to the mesh, so it goes first. The free functions accept null, which covers a
  // Build that threw halfway, and callbacks_ outlives this body because members are destroyed
  // after it.
  dtFreeNavMeshQuery(query_);
  dtFreeTileCache(cache_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<TiledNavMesh> TiledNavMesh::Build(const NavigationGeometry& geometry,
                                                  const NavigationSettings& settings) {
  if (geometry.IsEmpty()) return nullptr;
  rcConfig config = MakeConfig(settings);
  // Layer sizes and cell bounds are stored as single bytes in the tile header, so larger values
  // would not fit.
  if (config.width > 255 || config.height > 255) {
    throw std::invalid_argument("Navigation tiles of " + std::to_string(settings.tileSizeCells) +
                                " cells are too large; a tile and its border must stay within 255 cells");
  }
  const Vec3 boundsMin = geometry.boundsMin;
  const Vec3 boundsMax = geometry.boundsMax;
  int gridWidth = 0;
  int gridHeight = 0;
  // Passing the address of x relies on Vec3 keeping x, y and z next to each other as three floats.
  rcCalcGridSize(&boundsMin.x, &boundsMax.x, config.cs, &gridWidth, &gridHeight);
  // Rounds up so that a partly filled last tile counts: 100 cells in tiles of 48 give (100 + 47) /
  // 48 = 3 tiles.
  const int tilesX = (gridWidth + config.tileSize - 1) / config.tileSize;
  const int tilesZ = (gridHeight + config.tileSize - 1) / config.tileSize;

  // Owns the Detour objects from here on, so every throw or early return below frees what was
  // already allocated.
  std::unique_ptr<TiledNavMesh> built(new TiledNavMesh());
  const int maxTiles = static_cast<int>(NextPowerOfTwo(static_cast<unsigned>(tilesX * tilesZ * kLayersPerTile)));
  // Tile and polygon indices share 22 bits of a polygon reference, so more tiles leave fewer
  // polygons for each. A 10 by 10 grid needs 400 slots, rounded to 512; that takes 9 bits and
  // leaves 13, or 8192 polygons per tile. The cap of 14 keeps at least 256.
  const unsigned int tileBits = std::min(Log2(static_cast<unsigned>(maxTiles)), 14u);

  dtTileCacheParams cacheParams{};
  dtVcopy(cacheParams.orig, &boundsMin.x);
  cacheParams.cs = config.cs;
  cacheParams.ch = config.ch;
  cacheParams.width = config.tileSize;
  cacheParams.height = config.tileSize;
  // The cache expects the agent's measures in world units, unlike the cell counts in the Recast
  // config.
  cacheParams.walkableHeight = settings.agentHeight;
  cacheParams.walkableRadius = settings.agentRadius;
  cacheParams.walkableClimb = settings.agentMaxClimb;
  cacheParams.maxSimplificationError = config.maxSimplificationError;
  cacheParams.maxTiles = maxTiles;
  cacheParams.maxObstacles = settings.maxObstacles;
  built->cache_ = dtAllocTileCache();
  if (built->cache_ == nullptr ||
      dtStatusFailed(built->cache_->init(&cacheParams, &built->callbacks_->allocator, &built->callbacks_->compressor,
                                         &built->callbacks_->meshProcess))) {
    throw std::runtime_error("The navigation tile cache could not be made");
  }

  dtNavMeshParams meshParams{};
  // Origin and tile size must match the cache's, or the tiles it builds would land in the wrong
  // grid places.
  dtVcopy(meshParams.orig, &boundsMin.x);
  meshParams.tileWidth = static_cast<float>(config.tileSize) * config.cs;
  meshParams.tileHeight = static_cast<float>(config.tileSize) * config.cs;
  meshParams.maxTiles = maxTiles;
  meshParams.maxPolys = 1 << (22 - tileBits);
  built->mesh_ = dtAllocNavMesh();
  if (built->mesh_ == nullptr || dtStatusFailed(built->mesh_->init(&meshParams))) {
    throw std::runtime_error("The navigation mesh could not be made");
  }
  built->query_ = dtAllocNavMeshQuery();
  if (built->query_ == nullptr || dtStatusFailed(built->query_->init(built->mesh_, kMaxQueryNodes))) {
    throw std::runtime_error("The navigation mesh query could not be made");
  }

  // False turns off Recast's logging and timers.
  rcContext context(false);
  const float tileWorldSize = static_cast<float>(config.tileSize) * config.cs;
  const float border = static_cast<float>(config.borderSize) * config.cs;
  bool anyLayer = false;
  for (int tileZ = 0; tileZ < tilesZ; ++tileZ) {
    for (int tileX = 0; tileX < tilesX; ++tileX) {
      rcConfig tile = config;
      // The box grows by the border on x and z only; height always spans the full geometry. With
      // 0.5 cells, 48-cell tiles and a border of 5, tile 1 runs from 21.5 to 50.5 past the
      // minimum, which is 58 cells.
      tile.bmin[0] = boundsMin.x + static_cast<float>(tileX) * tileWorldSize - border;
      tile.bmin[1] = boundsMin.y;
      tile.bmin[2] = boundsMin.z + static_cast<float>(tileZ) * tileWorldSize - border;
      tile.bmax[0] = boundsMin.x + static_cast<float>(tileX + 1) * tileWorldSize + border;
      tile.bmax[1] = boundsMax.y;
      tile.bmax[2] = boundsMin.z + static_cast<float>(tileZ + 1) * tileWorldSize + border;

      Heightfield solid(rcAllocHeightfield());
      if (!solid ||
          !rcCreateHeightfield(&context, *solid, tile.width, tile.height, tile.bmin, tile.bmax, tile.cs, tile.ch)) {
        throw std::runtime_error("Out of memory for the navigation heightfield");
      }
      // The whole triangle list is passed for each tile and Recast clips it to the tile's box, so
      // build time grows with tiles times triangles.
      if (!rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.VertexCount(), geometry.triangles.data(),
                                geometry.areas.data(), geometry.TriangleCount(), *solid, tile.walkableClimb)) {
        throw std::runtime_error("The navigation geometry could not be rasterised");
      }
      // Must run before the ledge filter, since it can make spans walkable again that the ledge
      // filter has cleared.
      rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *solid);
      rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *solid);
      rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *solid);

      CompactHeightfield compact(rcAllocCompactHeightfield());
      if (!compact || !rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb, *solid, *compact)) {
        throw std::runtime_error("Out of memory for the navigation heightfield");
      }
      // Volumes are cut out before erosion, so the agent's radius is kept clear of their sides
      // too. The outline is a flat list of x, y, z values, hence the division by 3.
      for (const SolidVolume& solid : geometry.solids) {
        // From a climb below its bottom, so the floor it stands on is taken too.
        rcMarkConvexPolyArea(&context, solid.outline.data(), static_cast<int>(solid.outline.size() / 3),
                             solid.bottom - settings.agentMaxClimb, solid.top, RC_NULL_AREA, *compact);
      }
      if (!rcErodeWalkableArea(&context, tile.walkableRadius, *compact)) {
        throw std::runtime_error("The navigation surface could not be eroded");
      }
      LayerSet layers(rcAllocHeightfieldLayerSet());
      // Splits overlapping floors into separate layers and strips the border again, leaving only
      // the tile's own cells.
      if (!layers || !rcBuildHeightfieldLayers(&context, *compact, tile.borderSize, tile.walkableHeight, *layers)) {
        throw std::runtime_error("The navigation layers could not be built");
      }
      for (int index = 0; index < std::min(layers->nlayers, kLayersPerTile); ++index) {
        const rcHeightfieldLayer& layer = layers->layers[index];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tileX;
        // Detour's second grid axis is the world's z.
        header.ty = tileZ;
        header.tlayer = index;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        // Packs header and cells into one newly allocated block, which this function owns until
        // the cache accepts it.
        if (dtStatusFailed(dtBuildTileCacheLayer(&built->callbacks_->compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &dataSize))) {
          throw std::runtime_error("A navigation tile layer could not be stored");
        }
        // With this flag a successful add hands the block to the cache, which frees it; after a
        // failure it is still ours to free.
        if (dtStatusFailed(built->cache_->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(data);
          throw std::runtime_error("The navigation tile cache is full");
        }
        anyLayer = true;
      }
    }
  }
  if (!anyLayer) return nullptr;
  // Grid places without a layer build nothing and still succeed, so the loop need not skip them.
  for (int tileZ = 0; tileZ < tilesZ; ++tileZ) {
    for (int tileX = 0; tileX < tilesX; ++tileX) {
      if (dtStatusFailed(built->cache_->buildNavMeshTilesAt(tileX, tileZ, built->mesh_))) {
        throw std::runtime_error("A navigation tile could not be built");
      }
    }
  }
  return built;
}

int TiledNavMesh::TileCount() const {
  int count = 0;
  // Counts filled mesh slots, so a grid place with two stacked layers counts twice.
  ForEachTile([&](const dtMeshTile&) { ++count; });
  return count;
}

int TiledNavMesh::PolygonCount() const {
  int count = 0;
  ForEachTile([&](const dtMeshTile& tile) { count += tile.header->polyCount; });
  return count;
}

void TiledNavMesh::Flush() {
  // No time passes in these updates; each call only advances the queued work. A failed update ends
  // the loop just as an up-to-date cache does.
  for (int step = 0; step < kMaxFlushSteps; ++step) {
    bool upToDate = false;
    if (dtStatusFailed(cache_->update(0.0f, mesh_, &upToDate)) || upToDate) return;
  }
}

}  // namespace platform::navigation
