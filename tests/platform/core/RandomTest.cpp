/*
 * Checks that Random repeats its sequence for equal seeds and that its ranges keep their bounds,
 * with fixed seeds so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace platform {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t value = a.NextUInt();
    EXPECT_EQ(value, b.NextUInt());
    differs = differs || value != c.NextUInt();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInBounds) {
  Random random(7);
  bool sawMin = false;
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    // The integer range leaves out its upper bound, so Range(3, 6) yields 3, 4 or 5; the float
    // range below may return its upper bound.
    const int whole = random.Range(3, 6);
    EXPECT_GE(whole, 3);
    EXPECT_LT(whole, 6);
    sawMin = sawMin || whole == 3;
    sawMax = sawMax || whole == 5;
    const float real = random.Range(-1.0f, 1.0f);
    EXPECT_GE(real, -1.0f);
    EXPECT_LE(real, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty integer range returns its bound.
  EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
}  // namespace platform
