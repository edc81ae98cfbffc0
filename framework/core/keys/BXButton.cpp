/*
 * Registers the button key with BXType, not BXKey, as its base.
 */
#include "framework/core/keys/BXButton.h"

namespace brevix {

const platform::Registered BXButton::registration_ = platform::Reflect<BXButton>("BXButton").Base<BXType>().Register();

}  // namespace brevix
