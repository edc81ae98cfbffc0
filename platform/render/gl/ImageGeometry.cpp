/*
 * Works out the shapes of canvas images with plain arithmetic and no drawing. The radial fills
 * share one path: FillFan picks a centre, a start angle and a signed sweep, RadialFan collects the
 * angles, and EdgePoint projects each onto the square's outline. Angles are in degrees,
 * counter-clockwise from the positive x axis.
 */
#include "platform/render/gl/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Distance from `centre` along `direction` to the edge of the unit square.
float ReachToEdge(Vec2 centre, Vec2 direction) {
  float reach = std::numeric_limits<float>::max();
  // The nearer of the two sides ahead wins. The tolerance matters when the centre lies on an edge:
  // at 90 degrees the cosine comes out as a tiny negative number, and from (0, 0) that would give
  // a reach of 0 instead of 1.
  for (int axis = 0; axis < 2; ++axis) {
    if (direction[axis] > 1e-6f) reach = std::min(reach, (1.0f - centre[axis]) / direction[axis]);
    if (direction[axis] < -1e-6f) reach = std::min(reach, -centre[axis] / direction[axis]);
  }
  return reach;
}

Vec2 EdgePoint(Vec2 centre, float degrees) {
  const Vec2 direction{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
  return centre + direction * ReachToEdge(centre, direction);
}

// A fan from `centre` sweeping `sweep` degrees from `start` (positive turns
// counter-clockwise), with a point at every square corner it passes so the
// outline follows the square exactly.
std::vector<Vec2> RadialFan(Vec2 centre, float start, float sweep) {
  std::vector<Vec2> fan{centre};
  const float end = start + sweep;
  std::vector<float> angles{start};
  const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
  const float low = std::min(start, end);
  const float high = std::max(start, end);
  for (const Vec2 corner : corners) {
    const Vec2 towards = corner - centre;
    // A corner that is itself the centre has no direction, so it adds no point.
    if (glm::dot(towards, towards) < 1e-12f) continue;
    const float base = std::atan2(towards.y, towards.x) / kDegrees;
    // Every turn of the corner's angle that falls strictly inside the sweep.
    for (float angle = base - 720.0f; angle <= high + 1e-3f; angle += 360.0f) {
      // The margin drops corners that coincide with either end of the sweep, which already has a
      // point there. Whole turns matter because atan2 stays within 180 degrees either way: in a
      // sweep from 180 to 540, the corner at 45 counts as 405.
      if (angle > low + 1e-3f && angle < high - 1e-3f) angles.push_back(angle);
    }
  }
  angles.push_back(end);
  // Corners were added in a fixed order, so they are sorted along the turn. A quarter clockwise
  // from the top of a centred fan gives 90, 45, 0, and so (0.5, 1), (1, 1), (1, 0.5).
  if (sweep >= 0.0f) {
    std::sort(angles.begin(), angles.end());
  } else {
    std::sort(angles.begin(), angles.end(), std::greater<>());
  }
  for (const float angle : angles) fan.push_back(EdgePoint(centre, angle));
  return fan;
}

}  // namespace

std::vector<Vec2> FillFan(ui::FillMethod method, ui::FillOrigin origin, bool clockwise, float amount) {
  // NaN is caught first, since clamp would let it through and the test below would not stop it.
  amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  // Wraps any origin into 0 to 3, negative ones included: 5 becomes 1 and -1 becomes 3.
  const int side = ((origin % 4) + 4) % 4;
  switch (method) {
    case ui::FillMethod::Horizontal: {
      // Origin 1 fills from the far side: an amount of 0.25 covers 0.75 to 1. Other values fill
      // from 0.
      const float from = (origin == 1) ? 1.0f - amount : 0.0f;
      const float to = from + amount;
      return {{from, 0.0f}, {from, 1.0f}, {to, 1.0f}, {to, 0.0f}};
    }
    case ui::FillMethod::Vertical: {
      const float from = (origin == 1) ? 1.0f - amount : 0.0f;
      const float to = from + amount;
      return {{0.0f, from}, {1.0f, from}, {1.0f, to}, {0.0f, to}};
    }
    case ui::FillMethod::Radial90: {
      // Corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; each
      // sweeps the quarter that lies inside the square.
      const std::array<Vec2, 4> centres{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
      // The angle at which each corner's quarter begins, counter-clockwise. A clockwise fill
      // starts at the other end and turns back: corner 0 at half goes from 90 to 45, giving (0, 1)
      // and (1, 1).
      const std::array<float, 4> lowest{0.0f, -90.0f, 180.0f, 90.0f};
      const float sweep = 90.0f * amount;
      const float low = lowest[static_cast<std::size_t>(side)];
      return clockwise ? RadialFan(centres[static_cast<std::size_t>(side)], low + 90.0f, -sweep)
                       : RadialFan(centres[static_cast<std::size_t>(side)], low, sweep);
    }
    case ui::FillMethod::Radial180: {
      // Edge 0 bottom, 1 left, 2 top, 3 right; each sweeps the half inside.
      const std::array<Vec2, 4> centres{Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 1}, Vec2{1, 0.5f}};
      const std::array<float, 4> lowest{0.0f, -90.0f, 180.0f, 90.0f};
      const float sweep = 180.0f * amount;
      const float low = lowest[static_cast<std::size_t>(side)];
      return clockwise ? RadialFan(centres[static_cast<std::size_t>(side)], low + 180.0f, -sweep)
                       : RadialFan(centres[static_cast<std::size_t>(side)], low, sweep);
    }
    case ui::FillMethod::Radial360: {
      // Direction 0 bottom, 1 right, 2 top, 3 left.
      const std::array<float, 4> starts{-90.0f, 0.0f, 90.0f, 180.0f};
      // A full sweep ends where it began, so the outline's last point repeats its first and closes
      // the fan.
      const float sweep = 360.0f * amount;
      return RadialFan({0.5f, 0.5f}, starts[static_cast<std::size_t>(side)], clockwise ? -sweep : sweep);
    }
  }
  return {};
}

std::array<float, 4> SliceStops(float length, float start, float end) {
  start = std::max(start, 0.0f);
  end = std::max(end, 0.0f);
  const float borders = start + end;
  // Borders of 60 and 20 on a length of 40 are halved to 30 and 10, so the stops are 0, 30, 30, 40
  // and the middle part vanishes. Borders of 20 and 30 on 100 fit and give 0, 20, 70, 100.
  if (borders > length && borders > 0.0f) {
    const float shrink = length / borders;
    start *= shrink;
    end *= shrink;
  }
  return {0.0f, start, length - end, length};
}

std::array<Vec2, 2> PreserveAspectBox(float rectAspect, float pictureAspect) {
  // An aspect that is zero or negative cannot be divided by, so the whole square is used.
  if (rectAspect <= 0.0f || pictureAspect <= 0.0f) return {Vec2{0.0f}, Vec2{1.0f}};
  // A wider picture keeps the full width and loses height: aspect 4 in a rectangle of aspect 2
  // gets height 0.5, from 0.25 to 0.75. Otherwise the width shrinks in the same way.
  if (pictureAspect > rectAspect) {
    const float height = rectAspect / pictureAspect;
    return {Vec2{0.0f, 0.5f - height * 0.5f}, Vec2{1.0f, 0.5f + height * 0.5f}};
  }
  const float width = pictureAspect / rectAspect;
  return {Vec2{0.5f - width * 0.5f, 0.0f}, Vec2{0.5f + width * 0.5f, 1.0f}};
}

}  // namespace platform
