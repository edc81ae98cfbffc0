#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ContactRecorder.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace platform::testing {

// An engine with its physics world; every StepOnce is one frame that runs
// exactly one fixed step, so tests count steps directly.
class PhysicsFixture : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld world{engine};
  Scene& scene = engine.CreateScene("Scenes/Physics");
  std::vector<std::string> journal;

  void StepOnce() { engine.Step(Time::kFixedStep); }

  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  GameObject& MakeObject(const std::string& name, Vec3 position, int layer = 0) {
    GameObject& object = engine.CreateGameObject(name, &scene);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    return object;
  }

  // A static trigger box that records what it hears.
  GameObject& Zone(const std::string& name, Vec3 position, Vec3 size = Vec3(2.0f)) {
    GameObject& zone = MakeObject(name, position);
    auto& box = zone.AddBehaviour<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    zone.AddBehaviour<ContactRecorder>(&journal);
    return zone;
  }

  // A moving solid sphere with a kinematic body that records what it hears.
  GameObject& Item(const std::string& name, Vec3 position, float radius = 0.25f) {
    GameObject& item = MakeObject(name, position);
    item.AddBehaviour<SphereCollider>().SetRadius(radius);
    item.AddBehaviour<RigidBody>().SetIsKinematic(true);
    item.AddBehaviour<ContactRecorder>(&journal);
    return item;
  }
};

}  // namespace platform::testing
