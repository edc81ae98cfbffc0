/*
 * Registers the price and capacity of one backpack level with reflection; both stay 0 until set.
 */
#include "game/data/BackpackUpgradeData.h"

namespace game {

const platform::Registered BackpackUpgradeData::registration_ =
    platform::Reflect<BackpackUpgradeData>("BackpackUpgradeData")
        .Field("price", &BackpackUpgradeData::price)
        .Field("capacity", &BackpackUpgradeData::capacity)
        .Register();

}  // namespace game
