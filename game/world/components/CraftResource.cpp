/*
 * Registers the authored values of a collectible item and the wrapper that brings them back when
 * the item returns to its pool.
 */
#include "game/world/components/CraftResource.h"

namespace game {

// The two tween handles and limitJumpLaunched are not listed: they belong to one use of a pooled
// item, not to its authored setup.
const platform::Registered CraftResource::registration_ = platform::Reflect<CraftResource>("CraftResource")
                                                              .Field("graphic", &CraftResource::graphic)
                                                              .Field("resourceValue", &CraftResource::resourceValue)
                                                              .Field("destroyTime", &CraftResource::destroyTime)
                                                              .Field("minValue", &CraftResource::minValue)
                                                              .Field("maxValue", &CraftResource::maxValue)
                                                              .Register();
const platform::Registered CraftResourceWrapper::registration_ =
    brevix::RegisterComponentWrapper<CraftResourceWrapper>("CraftResource");

}  // namespace game
