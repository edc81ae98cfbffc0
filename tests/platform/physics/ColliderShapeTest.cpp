/*
 * Checks how colliders turn authored local values and the transform hierarchy into world shapes,
 * and what the rest of the platform then makes of them. The first tests call ComputeWorldShape
 * directly and compare with hand-worked numbers, including negative and uneven scales. The later
 * ones go through overlap queries, the type registry, and a clone that has to take part in a
 * simulated step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// The tolerance is absolute and applies to each component, leaving room for rounding in the
// rotations.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ColliderShapeTest : public testing::PhysicsFixture {};

TEST_F(ColliderShapeTest, BoxFollowsPositionRotationAndLossyScale) {
  GameObject& parent = MakeObject("parent", Vec3(10.0f, 0.0f, 0.0f));
  parent.GetTransform().SetLocalScale(Vec3(2.0f));
  GameObject& child = engine.CreateGameObject("child", parent);
  child.GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
  child.GetTransform().SetLocalRotation(EulerToRotation(Vec3(0.0f, 90.0f, 0.0f)));
  child.GetTransform().SetLocalScale(Vec3(1.0f, 3.0f, -1.0f));
  // Parent scale 2 and child scale (1, 3, -1) combine to (2, 6, -2). Half of the size, (0.5, 1,
  // 2), times the magnitudes of that gives half extents (1, 6, 4): a mirrored axis must not make
  // an extent negative.
  auto& box = child.AddBehaviour<BoxCollider>();
  box.SetCenter(Vec3(1.0f, 0.0f, 0.0f));
  box.SetSize(Vec3(1.0f, 2.0f, 4.0f));

  const auto shape = std::get<OrientedBox>(box.ComputeWorldShape());
  // Local +x turned a quarter about y points along world -z (left-handed, y up).
  const Vec3 localX = EulerToRotation(Vec3(0.0f, 90.0f, 0.0f)) * Vec3(1.0f, 0.0f, 0.0f);
  // The child's local height of 1 is doubled by the parent, giving (10, 2, 0). The box's own
  // centre offset of 1 is doubled too and then follows the turned x axis.
  ExpectNear(shape.center, Vec3(10.0f, 2.0f, 0.0f) + localX * 2.0f);
  ExpectNear(shape.halfExtents, Vec3(1.0f, 6.0f, 4.0f));
  ExpectNear(shape.axes[0], localX);
}

TEST_F(ColliderShapeTest, SphereTakesTheLargestScale) {
  GameObject& object = MakeObject("ball", Vec3(0.0f, 3.0f, 0.0f));
  object.GetTransform().SetLocalScale(Vec3(1.0f, -4.0f, 2.0f));
  auto& sphere = object.AddBehaviour<SphereCollider>();
  sphere.SetRadius(0.5f);
  sphere.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
  const auto shape = std::get<Sphere>(sphere.ComputeWorldShape());
  // The scale of largest magnitude is -4, so the radius is 0.5 * 4 = 2. The centre keeps the sign:
  // 3 + 1 * -4 = -1.
  EXPECT_FLOAT_EQ(shape.radius, 2.0f);
  ExpectNear(shape.center, Vec3(0.0f, -1.0f, 0.0f));
}

TEST_F(ColliderShapeTest, CapsuleRunsAlongItsDirectionAndScales) {
  struct Case {
    CapsuleDirection direction;
    Vec3 scale;
    float height;
    Vec3 expectedA;
    Vec3 expectedB;
    float expectedRadius;
  };
  // The height includes both caps, so each end lies at half the scaled height minus the scaled
  // radius. For X that is 3 * 2 / 2 - 0.5 = 2.5. The radius takes the larger scale across the
  // direction, so for Z it is 0.5 * 3 = 1.5 and the ends lie at 4 / 2 - 1.5 = 0.5. A negative
  // result is clamped to zero.
  const Case cases[] = {
      {CapsuleDirection::Y, Vec3(1.0f), 2.0f, {0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f},
      {CapsuleDirection::X, Vec3(2.0f, 1.0f, 1.0f), 3.0f, {-2.5f, 0, 0}, {2.5f, 0, 0}, 0.5f},
      {CapsuleDirection::Z, Vec3(3.0f, 1.0f, 1.0f), 4.0f, {0, 0, -0.5f}, {0, 0, 0.5f}, 1.5f},
      // Shorter than its width: a sphere.
      {CapsuleDirection::Y, Vec3(1.0f), 0.5f, {0, 0, 0}, {0, 0, 0}, 0.5f},
  };
  for (const Case& c : cases) {
    GameObject& object = MakeObject("capsule", Vec3(0.0f));
    object.GetTransform().SetLocalScale(c.scale);
    auto& capsule = object.AddBehaviour<CapsuleCollider>();
    capsule.SetDirection(c.direction);
    capsule.SetHeight(c.height);
    const auto shape = std::get<Capsule>(capsule.ComputeWorldShape());
    // Sorting the ends by component makes the check independent of which one the collider calls a.
    ExpectNear(glm::min(shape.a, shape.b), c.expectedA);
    ExpectNear(glm::max(shape.a, shape.b), c.expectedB);
    EXPECT_FLOAT_EQ(shape.radius, c.expectedRadius);
  }
}

TEST_F(ColliderShapeTest, ATurnedAndScaledBoxMeetsWhatItsShapeCovers) {
  GameObject& wall = MakeObject("wall", Vec3(0.0f));
  wall.GetTransform().SetLocalRotation(EulerToRotation(Vec3(0.0f, 45.0f, 0.0f)));
  wall.GetTransform().SetLocalScale(Vec3(4.0f, 1.0f, 0.2f));
  wall.AddBehaviour<BoxCollider>().SetIsTrigger(true);
  std::array<Collider*, 4> results{};
  // A unit box scaled to 4 x 0.2 and turned 45 degrees: a thin diagonal wall.
  const Vec3 along = EulerToRotation(Vec3(0.0f, 45.0f, 0.0f)) * Vec3(1.0f, 0.0f, 0.0f);
  // The wall reaches 2 along its length, so a probe at 1.9 hits and one at 2.2 with radius 0.05
  // misses. No step runs first: the query must already see the collider and its transform.
  EXPECT_EQ(world.OverlapSphere(along * 1.9f, 0.05f, results), 1U);
  EXPECT_EQ(world.OverlapSphere(along * 2.2f, 0.05f, results), 0U);
  const Vec3 across = EulerToRotation(Vec3(0.0f, 45.0f, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f);
  // Half the thickness is 0.1 and the probe comes no nearer than 0.15. It does lie inside the
  // wall's axis-aligned bounds, so a test of bounds alone would wrongly report it.
  EXPECT_EQ(world.OverlapSphere(across * 0.2f, 0.05f, results), 0U);
}

TEST(ColliderReflectionTest, ShapesAndBodiesAreRegisteredWithTheirAuthoredFields) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  // Gathers field names level by level in lineage order, so the lists below fix the order as well
  // as the names.
  const auto fieldsOf = [&](const char* name) {
    std::vector<std::string> fields;
    const ClassInfo* info = registry.FindByName(name);
    // ASSERT_NE cannot be used in a lambda that returns a value, so an unknown name is reported
    // here and yields an empty list.
    EXPECT_NE(info, nullptr) << name;
    if (info == nullptr) return fields;
    for (const ClassInfo* level : registry.Lineage(info->id)) {
      for (const FieldInfo& field : level->fields) fields.push_back(field.name);
    }
    return fields;
  };
  using Fields = std::vector<std::string>;
  EXPECT_EQ(fieldsOf("BoxCollider"), (Fields{"center", "size", "isTrigger"}));
  EXPECT_EQ(fieldsOf("SphereCollider"), (Fields{"center", "radius", "isTrigger"}));
  EXPECT_EQ(fieldsOf("CapsuleCollider"), (Fields{"center", "radius", "height", "direction", "isTrigger"}));
  EXPECT_EQ(fieldsOf("RigidBody"), (Fields{"isKinematic", "useGravity"}));
  EXPECT_TRUE(registry.IsAssignable(TypeOf<BoxCollider>(), TypeOf<Behaviour>()));
  EXPECT_TRUE(registry.FindByName("Collider")->isAbstract);
}

TEST_F(ColliderShapeTest, ACloneKeepsTheAuthoredValuesAndJoinsTheWorld) {
  GameObject& original = MakeObject("original", Vec3(20.0f, 0.0f, 0.0f));
  auto& sphere = original.AddBehaviour<SphereCollider>();
  sphere.SetRadius(1.5f);
  sphere.SetIsTrigger(true);
  // The body has to be cloned along with the collider: two triggers with no body on either side
  // report nothing.
  original.AddBehaviour<RigidBody>().SetIsKinematic(true);

  GameObject& copy = Instantiate(original, Vec3(0.0f), IdentityRotation());
  const auto* copied = copy.GetBehaviour<SphereCollider>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->Radius(), 1.5f);
  EXPECT_TRUE(copied->IsTrigger());
  EXPECT_TRUE(copy.GetBehaviour<RigidBody>()->IsKinematic());
  // Checked before any step, so the clone must have joined the world during Instantiate.
  EXPECT_EQ(copied->World(), &world);

  Zone("zone", Vec3(0.0f));
  // Neither the original nor the copy carries a recorder, so only the zone writes to the journal.
  StepOnce();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone:TriggerEnter:original"}))
      << "the clone (named as its original) enters the zone; the original stays away";
}

}  // namespace
}  // namespace platform
