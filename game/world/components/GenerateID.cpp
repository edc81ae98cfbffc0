/*
 * Registers the id request and its wrapper; the request carries no data, so no field is reflected.
 */
#include "game/world/components/GenerateID.h"

namespace game {

const platform::Registered GenerateID::registration_ = platform::Reflect<GenerateID>("GenerateID").Register();
const platform::Registered GenerateIDWrapper::registration_ =
    brevix::RegisterComponentWrapper<GenerateIDWrapper>("GenerateID");

}  // namespace game
