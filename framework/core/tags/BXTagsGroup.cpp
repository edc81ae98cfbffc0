/*
 * Registers the tag group key under BXType, without extra fields.
 */
#include "framework/core/tags/BXTagsGroup.h"

namespace brevix {

const platform::Registered BXTagsGroup::registration_ =
    platform::Reflect<BXTagsGroup>("BXTagsGroup").Base<BXType>().Register();

}  // namespace brevix
