#pragma once

namespace platform::navigation {

// How the navigation mesh is built, in world units and degrees. One agent size
// serves every agent: the game walks one character.
struct NavigationSettings {
  float cellSize = 0.2f;    // horizontal voxel size
  float cellHeight = 0.1f;  // vertical voxel size
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;  // the highest step an agent walks up
  float agentMaxSlope = 45.0f;
  int tileSizeCells = 48;  // tile edge in cells; obstacles rebuild only the tiles they touch
  int maxObstacles = 256;
  // Half extents of the search when an agent is switched on: wide enough to
  // step out of an obstacle, low enough that a floor above or below is not taken.
  float snapHorizontalExtent = 4.0f;
  float snapVerticalExtent = 1.5f;
};

}  // namespace platform::navigation
