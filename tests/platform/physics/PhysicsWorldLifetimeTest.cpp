/*
 * Checks how a PhysicsWorld attaches to an engine and lets go of it again. Colliders may exist
 * before a world does, and a new world has to adopt those still alive; PhysicsWorld::Find shows
 * which world an engine currently has.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

class PhysicsWorldLifetimeTest : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = engine.CreateScene("Scenes/Lifetime");

  // Neither object is given a position, so the two shapes overlap at the origin and make one
  // contact once a step has run.
  void MakePair() {
    GameObject& zone = engine.CreateGameObject("zone", &scene);
    zone.AddBehaviour<BoxCollider>().SetIsTrigger(true);
    GameObject& item = engine.CreateGameObject("item", &scene);
    item.AddBehaviour<SphereCollider>();
    item.AddBehaviour<RigidBody>();
  }
};

TEST_F(PhysicsWorldLifetimeTest, CollidersMadeBeforeTheWorldJoinIt) {
  MakePair();
  EXPECT_EQ(PhysicsWorld::Find(engine), nullptr);
  PhysicsWorld world(engine);
  EXPECT_EQ(PhysicsWorld::Find(engine), &world);
  EXPECT_EQ(world.ColliderCount(), 2U);
  engine.Step(Time::kFixedStep);
  EXPECT_EQ(world.ContactCount(), 1U) << "the rigid body made before the world counts too";
}

TEST_F(PhysicsWorldLifetimeTest, AnotherWorldTakesOverTheCollidersOfOneDestroyed) {
  MakePair();
  auto first = std::make_unique<PhysicsWorld>(engine);
  first.reset();
  EXPECT_EQ(PhysicsWorld::Find(engine), nullptr);
  // The engine steps with no world present, so the colliders must get through a frame on their own
  // before the second world adopts them.
  engine.Step(Time::kFixedStep);

  PhysicsWorld second(engine);
  EXPECT_EQ(second.ColliderCount(), 2U);
  engine.Step(Time::kFixedStep);
  EXPECT_EQ(second.ContactCount(), 1U);
}

TEST_F(PhysicsWorldLifetimeTest, OneWorldPerEngine) {
  PhysicsWorld world(engine);
  // The failed constructor must leave the first world registered, which the next line checks.
  EXPECT_THROW(PhysicsWorld another(engine), std::logic_error);
  EXPECT_EQ(PhysicsWorld::Find(engine), &world);
}

TEST_F(PhysicsWorldLifetimeTest, CollidersGoneBeforeTheWorldIsMadeAreNotKept) {
  MakePair();
  engine.Destroy(*scene.FindRoot("zone"));
  // Destroy takes effect at the end of the frame, so this step is what removes the zone before the
  // world is made.
  engine.Step(Time::kFixedStep);
  PhysicsWorld world(engine);
  EXPECT_EQ(world.ColliderCount(), 1U);
}

TEST_F(PhysicsWorldLifetimeTest, EachEngineHasItsOwnWorld) {
  PhysicsWorld world(engine);
  {
    Engine other;
    // Declared after its engine, this world is destroyed before it. Its end must not unregister
    // the world of the outer engine.
    PhysicsWorld otherWorld(other);
    other.CreateGameObject("lonely").AddBehaviour<SphereCollider>();
    EXPECT_EQ(otherWorld.ColliderCount(), 1U);
    EXPECT_EQ(world.ColliderCount(), 0U);
  }
  EXPECT_EQ(PhysicsWorld::Find(engine), &world);
}

}  // namespace
}  // namespace platform
