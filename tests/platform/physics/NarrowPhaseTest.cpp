/*
 * Checks the geometry beneath the physics world without an engine or any objects: overlap of shape
 * pairs, distances between segments and boxes, and bounds. The pair table holds hand-worked cases,
 * many of them in twos that lie just inside and just outside contact. A separate test proves that
 * its hardest box case really needs the cross axes. Distances are then compared with dense
 * sampling and with known answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/physics/Distance.h"
#include "platform/physics/Overlap.h"

namespace platform {
namespace {

// The columns of the rotation matrix are the box's axes in world space, so axes[0] is its local x
// after turning.
OrientedBox Box(Vec3 center, Vec3 half, Vec3 eulerDegrees = Vec3(0.0f)) {
  return OrientedBox{center, half, glm::mat3_cast(EulerToRotation(eulerDegrees))};
}

// How far a box with half extents of 1 reaches along x once it is turned 45 degrees about y or z.
const float kRoot2 = std::sqrt(2.0f);

struct PairCase {
  std::string name;
  WorldShape a;
  WorldShape b;
  bool overlaps;
};

std::ostream& operator<<(std::ostream& out, const PairCase& c) { return out << c.name; }

class ShapePairTest : public ::testing::TestWithParam<PairCase> {};

// Either order of the two shape types may take a different route through Overlaps, so both must
// give the same answer.
TEST_P(ShapePairTest, OverlapIsAsExpectedInEitherOrder) {
  const PairCase& c = GetParam();
  EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
  EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    AllShapePairs, ShapePairTest,
    ::testing::Values(
        PairCase{"SphereSphereApart", Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}, false},
        PairCase{"SphereSphereTouching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
        PairCase{"SphereInsideSphere", Sphere{{0, 0, 0}, 3}, Sphere{{0.5f, 0, 0}, 0.1f}, true},
        PairCase{"SphereBoxFace", Sphere{{1.4f, 0, 0}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"SphereBoxNearCornerButOutside", Sphere{{1.4f, 1.4f, 1.4f}, 0.6f}, Box({0, 0, 0}, {1, 1, 1}), false},
        PairCase{"SphereBoxCorner", Sphere{{1.3f, 1.3f, 1.3f}, 0.6f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"SphereInsideBox", Sphere{{0.2f, 0, 0}, 0.1f}, Box({0, 0, 0}, {1, 1, 1}), true},
        // Turned 45 degrees about y, the box reaches sqrt(2) along x at its edge.
        PairCase{"SphereRotatedBoxEdge", Sphere{{kRoot2 + 0.45f, 0, 0}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
                 true},
        PairCase{"SphereRotatedBoxClear", Sphere{{kRoot2 + 0.55f, 0, 0}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
                 false},
        PairCase{"SphereByCornerOfUnturnedBox", Sphere{{1.15f, 1.15f, 0}, 0.3f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"SphereByCornerMissesTurnedBox", Sphere{{1.15f, 1.15f, 0}, 0.3f},
                 Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}), false},
        PairCase{"CapsuleSphereSide", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, Sphere{{0.9f, 0.5f, 0}, 0.5f}, true},
        PairCase{"CapsuleSphereBeyondEnd", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, Sphere{{0, 2.1f, 0}, 0.5f}, false},
        PairCase{"CapsuleSphereCap", Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, Sphere{{0, 1.9f, 0}, 0.5f}, true},
        PairCase{"CapsuleCapsuleCrossing", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.1f},
                 Capsule{{0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f}, true},
        PairCase{"CapsuleCapsuleCrossingApart", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.1f},
                 Capsule{{0, -1, 0.25f}, {0, 1, 0.25f}, 0.1f}, false},
        PairCase{"CapsuleCapsuleParallel", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                 Capsule{{0.9f, 1, 0}, {0.9f, 3, 0}, 0.5f}, true},
        PairCase{"CapsuleCapsuleParallelApart", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                 Capsule{{1.1f, 1, 0}, {1.1f, 3, 0}, 0.5f}, false},
        PairCase{"CapsuleCapsuleEndToEnd", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f}, Capsule{{0, 2.9f, 0}, {0, 5, 0}, 0.5f},
                 true},
        PairCase{"CapsuleThroughBox", Capsule{{-5, 0, 0}, {5, 0, 0}, 0.1f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"CapsuleAlongFace", Capsule{{-5, 1.2f, 0}, {5, 1.2f, 0}, 0.25f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"CapsuleAlongFaceApart", Capsule{{-5, 1.3f, 0}, {5, 1.3f, 0}, 0.25f}, Box({0, 0, 0}, {1, 1, 1}),
                 false},
        // The segment passes the box's edge diagonally, ends far from the box on both sides.
        PairCase{"CapsulePastEdge", Capsule{{-2, 0, 1.48f}, {2, 0, 1.48f}, 0.1f}, Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
                 true},
        PairCase{"CapsulePastEdgeApart", Capsule{{-2, 0, 1.6f}, {2, 0, 1.6f}, 0.1f},
                 Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        PairCase{"CapsuleEndNearCorner", Capsule{{3, 3, 3}, {1.2f, 1.2f, 1.2f}, 0.3f}, Box({0, 0, 0}, {1, 1, 1}),
                 false},
        PairCase{"CapsuleEndAtCorner", Capsule{{3, 3, 3}, {1.1f, 1.1f, 1.1f}, 0.2f}, Box({0, 0, 0}, {1, 1, 1}), true},
        PairCase{"BoxBoxFaces", Box({0, 0, 0}, {1, 1, 1}), Box({1.9f, 0, 0}, {1, 1, 1}), true},
        PairCase{"BoxBoxApart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
        PairCase{"BoxBoxContained", Box({0, 0, 0}, {3, 3, 3}), Box({0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, {10, 20, 30}),
                 true},
        PairCase{"BoxBoxRotatedCornerIn", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        PairCase{"BoxBoxRotatedCornerOut", Box({0, 0, 0}, {1, 1, 1}), Box({2.5f, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        // Two edges crossing at right angles: only the axis across both edges separates these.
        PairCase{"BoxBoxEdgeEdgeApart", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
                 Box({2 * kRoot2 + 0.05f, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        PairCase{"BoxBoxEdgeEdgeTouching", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
                 Box({2 * kRoot2 - 0.05f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        PairCase{"ThinBoxesParallel", Box({0, 0, 0}, {5, 0.01f, 5}), Box({0, 0.03f, 0}, {5, 0.01f, 5}), false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST(ShapePairTest, EdgeEdgeCaseIsNotSeparatedByAnyFaceAxis) {
  // Keeps the edge-edge case honest: if a face axis separated it, it would not test the cross axes.
  const OrientedBox a = Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45});
  // These are the numbers of BoxBoxEdgeEdgeApart in the table; a change to either place has to be
  // made in both.
  const OrientedBox b = Box({2 * kRoot2 + 0.05f, 0, 0}, {1, 1, 1}, {0, 45, 0});
  // Half the length of the box's shadow on the axis: each half extent counts by how far its own
  // axis leans along the given one.
  const auto radius = [](const OrientedBox& box, Vec3 axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
  };
  for (int i = 0; i < 3; ++i) {
    for (const Vec3 axis : {a.axes[i], b.axes[i]}) {
      // Two boxes are separated on an axis when their centres lie further apart on it than both
      // radii together. On a's first axis that is about 2.04 against 1 + 1.71, so no gap shows.
      // Along x, the cross product of the two edges, it is 2.88 against 2.83, and there they part.
      EXPECT_LE(std::abs(glm::dot(b.center - a.center, axis)), radius(a, axis) + radius(b, axis));
    }
  }
}

// The exact segment-to-box distance never exceeds what dense sampling finds,
// and comes close to it.
TEST(SegmentBoxDistanceTest, AgreesWithSampling) {
  // The fixed seed makes the trial number in a failure message useful when the test is run again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-4.0f, 4.0f);
  std::uniform_real_distribution<float> size(0.2f, 2.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  for (int trial = 0; trial < 300; ++trial) {
    const OrientedBox box =
        Box({coordinate(random), coordinate(random), coordinate(random)}, {size(random), size(random), size(random)},
            {angle(random), angle(random), angle(random)});
    const Vec3 a(coordinate(random), coordinate(random), coordinate(random));
    const Vec3 b(coordinate(random), coordinate(random), coordinate(random));
    // Starts with the end a; the loop runs from 1 up to and including kSamples, so the end b is
    // sampled too.
    float sampled = SquaredDistanceToBox(a, box);
    // A segment is at most about 13.9 long here, so samples lie no more than 0.0035 apart and the
    // closest point is within 0.0018 of one. Distance to a box changes no faster than the point
    // moves, so the sampled minimum stays well within the 0.005 allowed below.
    constexpr int kSamples = 4000;
    for (int i = 1; i <= kSamples; ++i) {
      // Without the cast the integer division would give 0 for every sample but the last.
      sampled = std::min(sampled, SquaredDistanceToBox(a + (b - a) * (static_cast<float>(i) / kSamples), box));
    }
    const float exact = SquaredDistanceSegmentToBox(a, b, box);
    // Every sample lies on the segment, so none can be nearer than the true minimum; the small
    // slack is for rounding.
    EXPECT_LE(exact, sampled + 1e-4f) << "trial " << trial;
    // Roots are compared because the error bound from the sample spacing holds for distances, not
    // for their squares.
    EXPECT_NEAR(std::sqrt(exact), std::sqrt(sampled), 5e-3f) << "trial " << trial;
  }
}

TEST(SegmentDistanceTest, ClosestPointsOfSegments) {
  struct Case {
    Vec3 p0, p1, q0, q1;
    float distance;
  };
  // Parallel segments have no single closest pair, and segments of zero length have no direction,
  // so both need care in the solver. In the last case the nearest points are the ends (1, 0, 0)
  // and (2, 1, 0), which are sqrt(2) apart.
  const Case cases[] = {
      {{-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, 2.0f},           // crossing at right angles
      {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, 2.0f},             // collinear, apart
      {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {3, 1, 0}, 1.0f},             // parallel, overlapping
      {{0, 0, 0}, {0, 0, 0}, {-1, 2, 0}, {1, 2, 0}, 2.0f},            // a point and a segment
      {{1, 1, 1}, {1, 1, 1}, {1, 1, 4}, {1, 1, 4}, 3.0f},             // two points
      {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 5, 0}, std::sqrt(2.0f)},  // end to end
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(std::sqrt(ClosestPointsOfSegments(c.p0, c.p1, c.q0, c.q1).squaredDistance), c.distance, 1e-5f);
    // Swapping the segments must not change the distance, even when only one of them is a point.
    EXPECT_NEAR(std::sqrt(ClosestPointsOfSegments(c.q0, c.q1, c.p0, c.p1).squaredDistance), c.distance, 1e-5f);
  }
}

TEST(BoundsTest, OrientedBoxBoundsEncloseItsCorners) {
  const OrientedBox box = Box({1, 2, 3}, {1, 2, 0.5f}, {30, 60, 10});
  const Aabb bounds = BoundsOf(box);
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) {
      for (const float z : {-1.0f, 1.0f}) {
        // The signs pick one of the eight corners in local space, and the axes matrix then turns
        // it into world space.
        const Vec3 corner = box.center + box.axes * (box.halfExtents * Vec3(x, y, z));
        for (int axis = 0; axis < 3; ++axis) {
          // A corner may lie exactly on the bounds, so rounding needs a little room.
          EXPECT_GE(corner[axis], bounds.min[axis] - 1e-5f);
          EXPECT_LE(corner[axis], bounds.max[axis] + 1e-5f);
        }
      }
    }
  }
  // A capsule's bounds reach its radius beyond the end of its segment: 4 + 1 = 5.
  EXPECT_FLOAT_EQ(BoundsOf(Capsule{{0, 0, 0}, {0, 4, 0}, 1}).max.y, 5.0f);
}

}  // namespace
}  // namespace platform
