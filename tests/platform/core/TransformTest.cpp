/*
 * Checks rotation conventions, parent and child poses and the caching of world poses. The rotation
 * cases turn Euler angles into quaternions and look at where the axes end up. The hierarchy tests
 * share a parent that is moved, turned and scaled, so an error in any of the three shows in the
 * child's world pose. The cache tests read a grandchild, change something above it and compare the
 * next read with a matrix multiplied afresh from the local ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace platform {
namespace {

constexpr float kEpsilon = 1e-4f;

// Compares each component by itself, with an absolute tolerance of kEpsilon.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEpsilon);
  EXPECT_NEAR(actual.y, expected.y, kEpsilon);
  EXPECT_NEAR(actual.z, expected.z, kEpsilon);
}

struct RotationCase {
  Vec3 euler;
  Vec3 forward;  // where +z ends up
  Vec3 up;       // where +y ends up
};

void PrintTo(const RotationCase& c, std::ostream* out) {
  *out << "euler(" << c.euler.x << "," << c.euler.y << "," << c.euler.z << ")";
}

class EulerRotationTest : public ::testing::TestWithParam<RotationCase> {};

// Left-handed, y up: a positive yaw turns +z toward +x, a positive pitch turns +z toward -y.
TEST_P(EulerRotationTest, TurnsTheAxesAndRoundTrips) {
  const RotationCase c = GetParam();
  const Quat rotation = EulerToRotation(c.euler);
  ExpectNear(rotation * kForward, c.forward);
  ExpectNear(rotation * kUp, c.up);
  const Quat back = EulerToRotation(RotationToEuler(rotation));
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1. Comparing rotations and not angles also lets the pitch of 90 pass,
  // where several sets of angles mean the same turn.
  EXPECT_NEAR(std::abs(glm::dot(back, rotation)), 1.0f, kEpsilon);
}

// For pitch 30 and yaw 45, forward is (sin 45 * cos 30, -sin 30, cos 45 * cos 30) = (0.612, -0.5,
// 0.612), and up is (sin 45 * sin 30, cos 30, cos 45 * sin 30) = (0.354, 0.866, 0.354). The last
// case has pitch 90, where yaw and roll turn about the same line.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerRotationTest,
    ::testing::Values(RotationCase{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, RotationCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      RotationCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}, RotationCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                      RotationCase{{30, 45, 0}, {0.612372f, -0.5f, 0.612372f}, {0.353553f, 0.866025f, 0.353553f}},
                      RotationCase{{90, 30, 0}, {0, -1, 0}, {0.5f, 0, 0.866025f}}));

TEST(EulerRotationTest, AnglesReadBackInZeroTo360) {
  // Negative angles come back with a full turn added: -30 becomes 330 and -90 becomes 270, while
  // 10 stays.
  const Vec3 euler = RotationToEuler(EulerToRotation({-30, -90, 10}));
  ExpectNear(euler, {330, 270, 10});
}

class TransformTest : public ::testing::Test {
 protected:
  // Declared first because the two references below are initialised from it.
  Engine engine;
  GameObject& parent = engine.CreateGameObject("parent");
  GameObject& child = engine.CreateGameObject("child");
  void SetUp() override {
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
  }
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
  child.SetParent(&parent, false);
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // The parent scales (0, 0, 1) to (0, 0, 2), its yaw of 90 turns that to (2, 0, 0), and its
  // position adds 10 on x, which gives (12, 0, 0).
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
  // The child's own world position maps back to its local origin.
  ExpectNear(child.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  child.GetTransform().SetPosition({3, 4, 5});
  child.GetTransform().SetEulerAngles({0, 45, 0});
  child.SetParent(&parent, true);
  ExpectNear(child.GetTransform().Position(), {3, 4, 5});
  ExpectNear(child.GetTransform().EulerAngles(), {0, 45, 0});
  ExpectNear(child.GetTransform().LossyScale(), {1, 1, 1});
  // The world scale of 1 is kept under a parent scaled by 2, so the local scale has to become 1 /
  // 2.
  ExpectNear(child.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

  child.SetParent(nullptr, true);
  ExpectNear(child.GetTransform().Position(), {3, 4, 5});
  EXPECT_EQ(child.Parent(), nullptr);
  // Detaching makes the child a root of the active scene again, beside the parent.
  EXPECT_EQ(engine.ActiveScene()->RootObjects().size(), 2u);
}

TEST_F(TransformTest, ReparentingWithoutKeepingMovesWithTheParent) {
  child.GetTransform().SetPosition({3, 4, 5});
  child.SetParent(&parent, false);
  // As a root the child had equal local and world positions. The local numbers stay as they are,
  // so the world position is now whatever the parent makes of them.
  ExpectNear(child.GetTransform().LocalPosition(), {3, 4, 5});
  ExpectNear(child.GetTransform().Position(), parent.GetTransform().TransformPoint({3, 4, 5}));
}

TEST_F(TransformTest, ACycleIsRefused) {
  child.SetParent(&parent);
  // The child already hangs below the parent, so this would close a loop, and walks up through the
  // parents would not end. The next line covers the shortest loop, an object under itself.
  EXPECT_THROW(parent.SetParent(&child), std::logic_error);
  EXPECT_THROW(parent.SetParent(&parent), std::logic_error);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheParents) {
  child.SetParent(&parent);
  parent.SetActive(false);
  // An object's own flag is untouched by its parent; only the combined state changes, and it
  // recovers once the child is detached.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.SetParent(nullptr);
  EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  child.GetTransform().SetPosition({0, 0, 0});
  child.GetTransform().LookAt({0, 0, -5});
  ExpectNear(child.GetTransform().Forward(), {0, 0, -1});
  ExpectNear(child.GetTransform().Up(), {0, 1, 0});
}

// Each case reads the grandchild (caching its pose and its parents'), then
// changes one link of the chain, and expects the next read to see it.
struct ChainChange {
  // Also becomes part of the test's name through the generator at the end of the list, and
  // GoogleTest accepts only letters, digits and underscores there.
  const char* name;
  // A plain function pointer, so the lambdas in the list can't capture and reach the objects
  // through these parameters.
  void (*change)(GameObject& top, GameObject& middle, GameObject& bottom, GameObject& elsewhere);
};

void PrintTo(const ChainChange& c, std::ostream* out) { *out << c.name; }

class CachedWorldPoseTest : public ::testing::TestWithParam<ChainChange> {
 protected:
  Engine engine;
  GameObject& top = engine.CreateGameObject("top");
  GameObject& middle = engine.CreateGameObject("middle", top);
  GameObject& bottom = engine.CreateGameObject("bottom", middle);
  GameObject& elsewhere = engine.CreateGameObject("elsewhere");
};

// What the world matrix must be: the chain of local matrices, composed afresh.
Mat4 Composed(const Transform& transform) {
  Mat4 world = transform.LocalMatrix();
  for (const Transform* node = transform.Parent(); node != nullptr; node = node->Parent()) {
    // Parents multiply from the left, so a point goes through the bottom transform first and the
    // top one last.
    world = node->LocalMatrix() * world;
  }
  return world;
}

TEST_P(CachedWorldPoseTest, AReadAfterAChangeAnywhereAboveSeesIt) {
  top.GetTransform().SetLocalPosition({1, 2, 3});
  middle.GetTransform().SetLocalEulerAngles({0, 90, 0});
  bottom.GetTransform().SetLocalPosition({0, 0, 2});
  elsewhere.GetTransform().SetLocalPosition({-5, 0, 0});
  const Transform& read = bottom.GetTransform();
  (void)read.Position();
  (void)read.LocalToWorldMatrix();
  // Taken after the two reads above, so it belongs to a pose that is already cached and has to be
  // outdated by the change.
  const std::uint64_t version = read.Version();

  GetParam().change(top, middle, bottom, elsewhere);

  EXPECT_GT(read.Version(), version);
  const Mat4 expected = Composed(read);
  // GLM stores matrices by column, so column 3 holds the translation.
  ExpectNear(read.Position(), Vec3(expected[3]));
  const Mat4 actual = read.LocalToWorldMatrix();
  for (int column = 0; column < 4; ++column) ExpectNear(Vec3(actual[column]), Vec3(expected[column]));
  // Column 2 is the image of +z and still carries the scale, such as 4 after MiddleScaled, so it
  // is normalised before it is compared with a direction.
  ExpectNear(read.Forward(), glm::normalize(Vec3(expected[2])));
}

// The two cases with a read between two moves catch marks that stop too early. Reading the middle
// or the top refreshes that node but not the bottom, so the second move must still reach a
// grandchild that was out of date all along.
INSTANTIATE_TEST_SUITE_P(
    Changes, CachedWorldPoseTest,
    ::testing::Values(ChainChange{"TopMoved",
                                  [](GameObject& t, GameObject&, GameObject&, GameObject&) {
                                    t.GetTransform().SetLocalPosition({4, 0, 0});
                                  }},
                      ChainChange{"TopTurned",
                                  [](GameObject& t, GameObject&, GameObject&, GameObject&) {
                                    t.GetTransform().SetLocalEulerAngles({0, 0, 90});
                                  }},
                      ChainChange{"MiddleScaled",
                                  [](GameObject&, GameObject& m, GameObject&, GameObject&) {
                                    m.GetTransform().SetLocalScale({2, 3, 4});
                                  }},
                      ChainChange{"TopMovedTwiceBetweenReads",
                                  [](GameObject& t, GameObject& m, GameObject&, GameObject&) {
                                    t.GetTransform().SetLocalPosition({4, 0, 0});
                                    (void)m.GetTransform().LocalToWorldMatrix();
                                    t.GetTransform().SetLocalPosition({8, 0, 0});
                                  }},
                      ChainChange{"MiddleMovedUnderAnotherParent", [](GameObject&, GameObject& m, GameObject&,
                                                                      GameObject& e) { m.SetParent(&e, false); }},
                      ChainChange{"TopMovedAfterItsMatrixWasRead",
                                  [](GameObject& t, GameObject&, GameObject&, GameObject&) {
                                    t.GetTransform().SetLocalPosition({4, 0, 0});
                                    (void)t.GetTransform().LocalToWorldMatrix();
                                    t.GetTransform().SetLocalPosition({0, 7, 0});
                                  }}),
    [](const ::testing::TestParamInfo<ChainChange>& info) { return std::string(info.param.name); });

TEST_F(TransformTest, AnUnchangedTransformKeepsItsVersion) {
  child.SetParent(&parent, false);
  (void)child.GetTransform().Position();
  const std::uint64_t version = child.GetTransform().Version();
  // Static, so it isn't tied to one transform; reading a position or a rotation must not count as
  // a change.
  const std::uint64_t changes = Transform::ChangeCount();
  (void)child.GetTransform().Position();
  (void)parent.GetTransform().Rotation();
  EXPECT_EQ(child.GetTransform().Version(), version);
  EXPECT_EQ(Transform::ChangeCount(), changes);
}

}  // namespace
}  // namespace platform
