/*
 * Registers the authored setup of a resource point, from its tool and respawn range to its
 * graphics, and starts its health.
 */
#include "game/world/components/CraftResourcePoint.h"

namespace game {

const platform::Registered CraftResourcePoint::registration_ =
    platform::Reflect<CraftResourcePoint>("CraftResourcePoint")
        .Field("craftToolTag", &CraftResourcePoint::craftToolTag)
        .Field("minRespawnTime", &CraftResourcePoint::minRespawnTime)
        .Field("maxRespawnTime", &CraftResourcePoint::maxRespawnTime)
        .Field("maxHP", &CraftResourcePoint::maxHP)
        .Field("resourcesByPartCount", &CraftResourcePoint::resourcesByPartCount)
        .Field("resourcePrefab", &CraftResourcePoint::resourcePrefab)
        .Field("resourcePointBaseGraphic", &CraftResourcePoint::resourcePointBaseGraphic)
        .Field("resourcePointGraphicParts", &CraftResourcePoint::resourcePointGraphicParts)
        .Register();
const platform::Registered CraftResourcePointWrapper::registration_ =
    brevix::RegisterComponentWrapper<CraftResourcePointWrapper>("CraftResourcePoint");

// Has to run after maxHP is read. Both values start equal, so a point with a maxHP of 3 begins at
// 3 and 3, and comparing them shows no loss before the first hit.
void Init(CraftResourcePoint& component) {
  component.currentHP = component.maxHP;
  component.previousHP = component.maxHP;
}

}  // namespace game
