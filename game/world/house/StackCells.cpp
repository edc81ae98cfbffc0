/*
 * Splits a list index into layer, row and column by integer division, keeping no state.
 */
#include "game/world/house/StackCells.h"

#include <algorithm>

namespace game {

platform::Vec3 GetItemLocalPosition(const ResourcesStack& stack, int index, const brevix::Box& itemBounds) {
  const int columns = std::max(stack.columns, 1);
  const int cells = columns * std::max(stack.rows, 1);
  // With 3 columns and 2 rows, index 10 gives layer 1, cell 4, column 1, row 1.
  const int layer = index / cells;
  const int cell = index % cells;
  const int column = cell % columns;
  const int row = cell / columns;
  const platform::Vec3 size = itemBounds.Size();
  return {size.x * static_cast<float>(column), size.y * static_cast<float>(layer), -size.z * static_cast<float>(row)};
}

}  // namespace game
