#pragma once

#include <vector>

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// What a house makes at one level.
struct HouseUpgradeData {
  float moneyGenerationDelay = 0.0f;  // seconds between two coin batches
  int moneyGenerationValue = 0;       // coins per batch

 private:
  static const platform::Registered registration_;
};

// A money-making building.
struct House {
  platform::ObjRef<platform::GameObject> baseGraphic;
  platform::ObjRef<platform::GameObject> moneyGenerationPos;
  std::vector<HouseUpgradeData> upgradesData;  // indexed by the building's level

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  int currentEnergyCount = 0;
  float currentMoneyGenerationTimer = 0.0f;  // seconds

 private:
  static const platform::Registered registration_;
};

// Completion hook: the first batch of coins is due after the delay of level 1.
void Init(House& component);

// Authors House on a scene object; read in scene files as "_House".
class HouseWrapper final : public brevix::BXComponent<House> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
