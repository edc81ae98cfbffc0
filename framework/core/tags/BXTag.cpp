/*
 * Registers the tag key under BXType, which holds its fields.
 */
#include "framework/core/tags/BXTag.h"

namespace brevix {

const platform::Registered BXTag::registration_ = platform::Reflect<BXTag>("BXTag").Base<BXType>().Register();

}  // namespace brevix
