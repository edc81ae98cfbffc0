/*
 * Registers the screen key; BXType supplies the registered name and id.
 */
#include "framework/core/keys/BXScreen.h"

namespace brevix {

const platform::Registered BXScreen::registration_ = platform::Reflect<BXScreen>("BXScreen").Base<BXType>().Register();

}  // namespace brevix
