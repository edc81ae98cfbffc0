#pragma once

#include <unordered_map>
#include <vector>

#include "framework/core/tags/BXTag.h"
#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// One resource of a level's price.
struct UpgradePriceData {
  brevix::BXTag resourceTag;
  int price = 0;

 private:
  static const platform::Registered registration_;
};

// One level of a building.
struct BuildingUpgradeData {
  platform::ObjRef<platform::GameObject> buildingObject;  // shown from this level on
  std::vector<UpgradePriceData> upgradePricesData;

 private:
  static const platform::Registered registration_;
};

// A building paid for level by level; level 0 is not built.
struct UpgradableBuilding {
  std::vector<BuildingUpgradeData> upgradesData;  // indexed by level

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  int currentLevel = 0;
  std::unordered_map<brevix::BXTag, int> currentResourceCounts;  // what has been paid towards the next level

 private:
  static const platform::Registered registration_;
};

// Completion hook: nothing is paid yet.
void Init(UpgradableBuilding& component);

// Authors UpgradableBuilding on a scene object; read in scene files as "_UpgradableBuilding".
class UpgradableBuildingWrapper final : public brevix::BXComponent<UpgradableBuilding> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
