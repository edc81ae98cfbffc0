/*
 * Checks the geometry behind drawn images, meaning partial fills, sliced borders and aspect
 * fitting, along with the timing of frames. Fills are point fans in a unit square, judged by their
 * area and by staying inside it, and then by which side they cover. The frame pacing test feeds
 * made-up times to a static function, so nothing waits and the results do not depend on the
 * machine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/FramePacer.h"
#include "platform/render/gl/ImageGeometry.h"

namespace platform {
namespace {

// Adds up the triangles that share the first point. Taking each area as positive makes the turning
// direction irrelevant, but overlapping triangles would be counted twice.
float FanArea(const std::vector<Vec2>& fan) {
  float area = 0.0f;
  // Written as i + 1 < size, not i < size - 1, because the unsigned size would wrap for an empty
  // fan. Fewer than three points give 0.
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    const Vec2 a = fan[i] - fan[0];
    const Vec2 b = fan[i + 1] - fan[0];
    area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
  }
  return area;
}

bool InsideSquare(const std::vector<Vec2>& fan) {
  for (const Vec2 point : fan) {
    // The small slack allows for rounding in points that lie on the border.
    if (point.x < -1e-5f || point.y < -1e-5f || point.x > 1.0f + 1e-5f || point.y > 1.0f + 1e-5f) return false;
  }
  return true;
}

struct FillCase {
  ui::FillMethod method;
  ui::FillOrigin origin;
  bool clockwise;
  float amount;
  // Equal to the amount except where the amount lies above 1: 1.7 must fill the square once,
  // giving 1.
  float area;
};

void PrintTo(const FillCase& fill, std::ostream* out) {
  *out << "method " << static_cast<int>(fill.method) << " origin " << fill.origin << (fill.clockwise ? " cw " : " ccw ")
       << fill.amount;
}

class FillFanTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillFanTest, CoversTheFilledShareOfTheSquare) {
  const FillCase& fill = GetParam();
  const auto fan = FillFan(fill.method, fill.origin, fill.clockwise, fill.amount);
  EXPECT_TRUE(InsideSquare(fan));
  // Area alone does not tell which part is filled; the origin and direction are checked in the
  // test below.
  EXPECT_NEAR(FanArea(fan), fill.area, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Fills, FillFanTest,
                         ::testing::Values(FillCase{ui::FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
                                           FillCase{ui::FillMethod::Vertical, 1, true, 0.6f, 0.6f},
                                           FillCase{ui::FillMethod::Radial90, 0, true, 0.5f, 0.5f},
                                           FillCase{ui::FillMethod::Radial90, 2, false, 1.0f, 1.0f},
                                           FillCase{ui::FillMethod::Radial180, 1, true, 0.5f, 0.5f},
                                           FillCase{ui::FillMethod::Radial360, 0, true, 0.25f, 0.25f},
                                           FillCase{ui::FillMethod::Radial360, 2, false, 0.75f, 0.75f},
                                           FillCase{ui::FillMethod::Radial360, 3, true, 1.0f, 1.0f},
                                           FillCase{ui::FillMethod::Horizontal, 0, true, 0.0f, 0.0f},
                                           FillCase{ui::FillMethod::Radial360, 0, true, 1.7f, 1.0f}));

TEST(FillFan, RadialFillsStartWhereTheOriginSaysAndTurnTheRightWay) {
  // From the bottom, a quarter turn clockwise covers the bottom-left quarter.
  const auto clockwise = FillFan(ui::FillMethod::Radial360, 0, true, 0.25f);
  Vec2 mean{0.0f};
  // Leaves out the first point, which all triangles share, so that the mean shows which way the
  // outline goes.
  for (std::size_t i = 1; i < clockwise.size(); ++i) mean += clockwise[i];
  mean /= static_cast<float>(clockwise.size() - 1);
  EXPECT_LT(mean.x, 0.5f);
  EXPECT_LT(mean.y, 0.5f);
  const auto counter = FillFan(ui::FillMethod::Radial360, 0, false, 0.25f);
  // In the other direction the outline moves to the right half instead.
  EXPECT_GT(counter[2].x, 0.5f);

  // A horizontal fill from the right keeps the right-hand part.
  const auto fromRight = FillFan(ui::FillMethod::Horizontal, 1, true, 0.25f);
  // A quarter kept from the right starts at x = 1 - 0.25 = 0.75.
  for (const Vec2 point : fromRight) EXPECT_GE(point.x, 0.75f - 1e-6f);
  // An amount that is not a number gives no points at all rather than points with broken
  // coordinates.
  EXPECT_TRUE(FillFan(ui::FillMethod::Radial90, 0, true, std::nanf("")).empty());
}

TEST(SliceStops, BordersKeepTheirSizeUntilTheyNoLongerFit) {
  EXPECT_EQ(SliceStops(100.0f, 10.0f, 20.0f), (std::array<float, 4>{0.0f, 10.0f, 80.0f, 100.0f}));
  // The borders need 30 but only 15 is there, so both shrink by half, to 5 and 10. They meet at 5
  // and the middle part has no width.
  EXPECT_EQ(SliceStops(15.0f, 10.0f, 20.0f), (std::array<float, 4>{0.0f, 5.0f, 5.0f, 15.0f}));
}

TEST(PreserveAspectBox, CentresThePictureInsideTheRectangle) {
  // The rectangle's aspect comes first, the picture's second. A picture twice as wide as the
  // square fills its width and half its height, leaving 0.25 above and below.
  const auto wide = PreserveAspectBox(1.0f, 2.0f);
  EXPECT_EQ(wide[0], Vec2(0.0f, 0.25f));
  EXPECT_EQ(wide[1], Vec2(1.0f, 0.75f));
  const auto tall = PreserveAspectBox(2.0f, 1.0f);
  EXPECT_EQ(tall[0], Vec2(0.25f, 0.0f));
  EXPECT_EQ(tall[1], Vec2(0.75f, 1.0f));
}

TEST(FramePacer, DeadlinesStepByThePeriodAndRestartWhenFarBehind) {
  using namespace std::chrono_literals;
  const FramePacer::Clock::time_point start{};
  const auto period = std::chrono::duration_cast<FramePacer::Clock::duration>(16ms);
  // With the last argument false the previous deadline is ignored and the first slot lies one
  // period after now.
  EXPECT_EQ(FramePacer::Advance(start, start + 3ms, period, false), start + 3ms + period);
  // On time or a little late: the next slot follows the last one, so frames keep their rhythm.
  EXPECT_EQ(FramePacer::Advance(start, start - 5ms, period, true), start + period);
  // 10 ms late is less than the 16 ms period, so the deadline is still 16 ms after the last one,
  // not 26.
  EXPECT_EQ(FramePacer::Advance(start, start + 10ms, period, true), start + period);
  // More than a frame late: count afresh from now.
  EXPECT_EQ(FramePacer::Advance(start, start + 40ms, period, true), start + 40ms + period);
}

}  // namespace
}  // namespace platform
