#pragma once

#include "platform/assets/AssetRef.h"

namespace platform::animation {

struct AnimatorControllerAsset {};
// An animator controller file under assets/ (docs/animator-format.md).
using AnimatorControllerRef = AssetRef<AnimatorControllerAsset>;

}  // namespace platform::animation
