/*
 * Registers the on and off objects as two separate authored references, so a scene may set either
 * one alone, and then the wrapper that carries them.
 */
#include "game/world/components/Cable.h"

namespace game {

const platform::Registered Cable::registration_ = platform::Reflect<Cable>("Cable")
                                                      .Field("cableOnObject", &Cable::cableOnObject)
                                                      .Field("cableOffObject", &Cable::cableOffObject)
                                                      .Register();
const platform::Registered CableWrapper::registration_ = brevix::RegisterComponentWrapper<CableWrapper>("Cable");

}  // namespace game
