/*
 * Registers the house data and its wrapper, and sets a house's first money delay. Init reads
 * upgradesData, so it has to run after the authored data is filled in.
 */
#include "game/world/components/House.h"

#include <cstddef>

#include "framework/core/context/BXDebug.h"

namespace game {

const platform::Registered HouseUpgradeData::registration_ =
    platform::Reflect<HouseUpgradeData>("HouseUpgradeData")
        .Field("moneyGenerationDelay", &HouseUpgradeData::moneyGenerationDelay)
        .Field("moneyGenerationValue", &HouseUpgradeData::moneyGenerationValue)
        .Register();
// Statics in one file initialise top to bottom, so the element type of upgradesData is registered
// before House.
const platform::Registered House::registration_ = platform::Reflect<House>("House")
                                                      .Field("baseGraphic", &House::baseGraphic)
                                                      .Field("moneyGenerationPos", &House::moneyGenerationPos)
                                                      .Field("upgradesData", &House::upgradesData)
                                                      .Register();
const platform::Registered HouseWrapper::registration_ = brevix::RegisterComponentWrapper<HouseWrapper>("House");

void Init(House& component) {
  // Entry 0 is level 0; a house authored without a level 1 would otherwise read past its data.
  constexpr std::size_t kFirstLevel = 1;
  // One entry stops here too, since 1 <= 1 holds; with two entries 2 <= 1 is false and index 1 is
  // valid.
  if (component.upgradesData.size() <= kFirstLevel) {
    brevix::BXDebug::LogWarning("A house needs the data of level 1 to time its money; it starts with no delay");
    component.currentMoneyGenerationTimer = 0.0f;
    return;
  }
  // With delays of 0, 5 and 3 seconds for levels 0 to 2, the timer starts at 5.
  component.currentMoneyGenerationTimer = component.upgradesData[kFirstLevel].moneyGenerationDelay;
}

}  // namespace game
