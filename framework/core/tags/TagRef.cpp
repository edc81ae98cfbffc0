/*
 * Registers TagRef and its tags field with the platform's reflection.
 */
#include "framework/core/tags/TagRef.h"

namespace brevix {

const platform::Registered TagRef::registration_ =
    platform::Reflect<TagRef>("TagRef").Field("tags", &TagRef::tags).Register();

}  // namespace brevix
