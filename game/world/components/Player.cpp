/*
 * Registers the fieldless player marker and the wrapper that authors it, during static
 * initialisation.
 */
#include "game/world/components/Player.h"

namespace game {

const platform::Registered Player::registration_ = platform::Reflect<Player>("Player").Register();
const platform::Registered PlayerWrapper::registration_ = brevix::RegisterComponentWrapper<PlayerWrapper>("Player");

}  // namespace game
