#pragma once

#include "framework/entities/Box.h"
#include "game/world/components/ResourcesStack.h"
#include "platform/core/MathTypes.h"

namespace game {

// The local position (under the pile's `resourcesParent`) of cell `index` of
// a grid pile whose cells are the full size of `itemBounds`. Cells fill a row
// along +x, rows step along -z, and each full layer of columns x rows cells
// starts a new layer one item height up. A pile authored with fewer than one
// column or row is laid out as if it had one.
[[nodiscard]] platform::Vec3 GetItemLocalPosition(const ResourcesStack& stack, int index,
                                                  const brevix::Box& itemBounds);

}  // namespace game
