/*
 * Registers the toggle key under BXType, with no further fields.
 */
#include "framework/core/keys/BXToggle.h"

namespace brevix {

const platform::Registered BXToggle::registration_ = platform::Reflect<BXToggle>("BXToggle").Base<BXType>().Register();

}  // namespace brevix
