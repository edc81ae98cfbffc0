#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationStatic.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"

namespace platform::navigation::testing {

// A small level on a real navigation mesh: a 40 x 40 ground with its top at
// y = 0 and a 16 x 16 plateau whose top is 6 units up, joined by nothing.
class NavigationFixture : public ::testing::Test {
 protected:
  static constexpr float kPlateauTop = 6.0f;
  static constexpr Vec3 kPlateauCentre{10.0f, 3.0f, 10.0f};
  static constexpr float kPlateauHalf = 8.0f;

  NavigationFixture() {
    Block("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f), NavigationArea::Walkable);
    Block("Plateau", kPlateauCentre, Vec3(16.0f, kPlateauTop, 16.0f), NavigationArea::Walkable);
  }

  GameObject& Block(std::string name, Vec3 centre, Vec3 size, NavigationArea area) {
    GameObject& object = engine_.CreateGameObject(std::move(name));
    object.GetTransform().SetPosition(centre);
    object.GetTransform().SetLocalScale(size);
    object.AddBehaviour<MeshRenderer>().SetShape(MeshShape::Box);
    object.AddBehaviour<NavigationStatic>().SetArea(area);
    return object;
  }

  NavMeshAgent& Agent(Vec3 position) {
    GameObject& object = engine_.CreateGameObject("Walker");
    object.GetTransform().SetPosition(position);
    return object.AddBehaviour<NavMeshAgent>();
  }

  NavMeshObstacle& Obstacle(Vec3 position, ObstacleShape shape, bool enabled = true) {
    GameObject& object = engine_.CreateGameObject("Obstacle");
    object.GetTransform().SetPosition(position);
    auto& obstacle = object.AddBehaviour<NavMeshObstacle>();
    obstacle.SetShape(shape);
    obstacle.SetObstacleEnabled(enabled);
    return obstacle;
  }

  // A walkable point of the mesh lies right there (a query box may also reach
  // polygons around a hole, so the point found is checked too).
  bool IsWalkable(Vec3 point, float height = 1.0f) {
    const auto nearest = world_.FindNearest(point, Vec3(0.1f, height, 0.1f));
    return nearest && glm::length(Vec2(nearest->position.x - point.x, nearest->position.z - point.z)) < 0.05f;
  }

  static Vec3 PositionOf(const NavMeshAgent& agent) { return agent.GetTransform().Position(); }

  // Moves by `step` every frame, the way a movement system does.
  void Walk(NavMeshAgent& agent, Vec3 step, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      engine_.Step();
      agent.Move(step);
    }
  }

  platform::testing::LogCapture log_;
  Engine engine_;
  NavigationWorld world_{engine_};
};

}  // namespace platform::navigation::testing
