#pragma once

#include <vector>

#include "framework/core/tags/BXTag.h"
#include "platform/core/Reflect.h"

namespace game {

// Resources of one tag already paid towards a building's next level.
struct CurrentResourceCountContainer {
  brevix::BXTag resourceTagName;
  int count = 0;

 private:
  static const platform::Registered registration_;
};

// The saved state of one building, under its stable id.
struct UpgradableBuildingContainer {
  int id = 0;
  int currentLevel = 0;
  std::vector<CurrentResourceCountContainer> currentResourcesCounts;

 private:
  static const platform::Registered registration_;
};

// Every saved building, in the order each was first saved. `isLoaded` tells
// the bookkeeping whether this list came from the store; it is written with
// the list (always true there) and means nothing when read back.
struct UpgradableBuildingsContainer {
  std::vector<UpgradableBuildingContainer> containers;
  bool isLoaded = false;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
