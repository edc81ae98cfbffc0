/*
 * Registers the price and hit power of one tool level with reflection; both default to 0.
 */
#include "game/data/CraftToolUpgradeData.h"

namespace game {

const platform::Registered CraftToolUpgradeData::registration_ =
    platform::Reflect<CraftToolUpgradeData>("CraftToolUpgradeData")
        .Field("price", &CraftToolUpgradeData::price)
        .Field("hitPower", &CraftToolUpgradeData::hitPower)
        .Register();

}  // namespace game
