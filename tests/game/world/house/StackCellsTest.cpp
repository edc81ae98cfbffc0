/*
 * Checks how an index in a pile becomes a local position, over a table of grid shapes and indexes.
 * The index is split into column, row and layer, and each part is scaled by the item's size on its
 * axis.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/world/house/StackCells.h"

namespace game {
namespace {

struct CellCase {
  int columns = 0;
  int rows = 0;
  int index = 0;
  platform::Vec3 expected{0.0f};
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// output, where it would otherwise print raw bytes.
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.columns << "x" << c.rows << " cell " << c.index; }

class StackCellsTest : public ::testing::TestWithParam<CellCase> {};

// Items of size (1, 0.5, 2).
TEST_P(StackCellsTest, CellsFillRowsAlongXThenRowsAlongMinusZThenLayersUp) {
  ResourcesStack stack;
  stack.columns = GetParam().columns;
  stack.rows = GetParam().rows;
  // The box is centred at 3 on each axis, yet no expected value contains that offset: only the
  // size counts.
  const brevix::Box item = brevix::Box::FromCenterAndSize(platform::Vec3(3.0f), {1.0f, 0.5f, 2.0f});
  const platform::Vec3 cell = GetItemLocalPosition(stack, GetParam().index, item);
  EXPECT_FLOAT_EQ(cell.x, GetParam().expected.x);
  EXPECT_FLOAT_EQ(cell.y, GetParam().expected.y);
  EXPECT_FLOAT_EQ(cell.z, GetParam().expected.z);
}

// Index 13 in a 3 x 2 grid is layer 13 / 6 = 2 with 1 left over, so column 1 of row 0: (1, 2 *
// 0.5, 0).
INSTANTIATE_TEST_SUITE_P(
    Cells, StackCellsTest,
    ::testing::Values(CellCase{3, 2, 0, {0.0f, 0.0f, 0.0f}}, CellCase{3, 2, 2, {2.0f, 0.0f, 0.0f}},
                      CellCase{3, 2, 3, {0.0f, 0.0f, -2.0f}}, CellCase{3, 2, 5, {2.0f, 0.0f, -2.0f}},
                      CellCase{3, 2, 6, {0.0f, 0.5f, 0.0f}}, CellCase{3, 2, 7, {1.0f, 0.5f, 0.0f}},
                      CellCase{3, 2, 13, {1.0f, 1.0f, 0.0f}},
                      // Authored with no columns or rows: one cell a layer, not a division by zero.
                      CellCase{0, 0, 2, {0.0f, 1.0f, 0.0f}}));

}  // namespace
}  // namespace game
