#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace platform {
namespace {

constexpr float kEpsilon = 1e-4f;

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
  EXPECT_NEAR(std::abs(glm::dot(back, rotation)), 1.0f, kEpsilon);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EulerRotationTest,
    ::testing::Values(RotationCase{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, RotationCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      RotationCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}, RotationCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                      RotationCase{{30, 45, 0}, {0.612372f, -0.5f, 0.612372f}, {0.353553f, 0.866025f, 0.353553f}},
                      RotationCase{{90, 30, 0}, {0, -1, 0}, {0.5f, 0, 0.866025f}}));

TEST(EulerRotationTest, AnglesReadBackInZeroTo360) {
  const Vec3 euler = RotationToEuler(EulerToRotation({-30, -90, 10}));
  ExpectNear(euler, {330, 270, 10});
}

class TransformTest : public ::testing::Test {
 protected:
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
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
  ExpectNear(child.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  child.GetTransform().SetPosition({3, 4, 5});
  child.GetTransform().SetEulerAngles({0, 45, 0});
  child.SetParent(&parent, true);
  ExpectNear(child.GetTransform().Position(), {3, 4, 5});
  ExpectNear(child.GetTransform().EulerAngles(), {0, 45, 0});
  ExpectNear(child.GetTransform().LossyScale(), {1, 1, 1});
  ExpectNear(child.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

  child.SetParent(nullptr, true);
  ExpectNear(child.GetTransform().Position(), {3, 4, 5});
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->RootObjects().size(), 2u);
}

TEST_F(TransformTest, ReparentingWithoutKeepingMovesWithTheParent) {
  child.GetTransform().SetPosition({3, 4, 5});
  child.SetParent(&parent, false);
  ExpectNear(child.GetTransform().LocalPosition(), {3, 4, 5});
  ExpectNear(child.GetTransform().Position(), parent.GetTransform().TransformPoint({3, 4, 5}));
}

TEST_F(TransformTest, ACycleIsRefused) {
  child.SetParent(&parent);
  EXPECT_THROW(parent.SetParent(&child), std::logic_error);
  EXPECT_THROW(parent.SetParent(&parent), std::logic_error);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheParents) {
  child.SetParent(&parent);
  parent.SetActive(false);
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

}  // namespace
}  // namespace platform
