/*
 * Registers NeedCraftPointRandomize without any reflected field, then its wrapper under the same
 * name, both through static initialisers.
 */
#include "game/world/components/NeedCraftPointRandomize.h"

namespace game {

const platform::Registered NeedCraftPointRandomize::registration_ =
    platform::Reflect<NeedCraftPointRandomize>("NeedCraftPointRandomize").Register();
const platform::Registered NeedCraftPointRandomizeWrapper::registration_ =
    brevix::RegisterComponentWrapper<NeedCraftPointRandomizeWrapper>("NeedCraftPointRandomize");

}  // namespace game
