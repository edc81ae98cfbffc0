/*
 * Registers the reset interface for reflection, without bases or fields.
 */
#include "framework/pools/IBXPoolReset.h"

namespace brevix {

const platform::Registered IBXPoolReset::registration_ = platform::Reflect<IBXPoolReset>("IBXPoolReset").Register();

}  // namespace brevix
