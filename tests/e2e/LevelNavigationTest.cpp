/*
 * Checks level 1's navigation mesh in two ways: by searching for mesh near chosen points, and by
 * pushing the player's agent at obstacles and testing each place it reached. StartLevel must run
 * first, since it sets the level in which Root searches. Obstacles are flat shapes seen from
 * above, so height is checked separately.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace game::testing {
namespace {

using platform::Vec3;

// Ground the walkers must keep out of, seen from above: a rectangle, or a
// circle when `radius` is above 0.
struct Blocked {
  // The corner with the smaller x and z; the vector's y holds the world's z. For a circle this is
  // the centre, and `max` is not read.
  platform::Vec2 min;
  platform::Vec2 max;
  float radius = 0.0f;

  [[nodiscard]] bool Contains(Vec3 at) const {
    // The edge itself counts as outside. For the trunk at (-7, -4) with radius 0.6, a walker at z
    // -4.5 is inside, as 0.5 is below 0.6.
    if (radius > 0.0f) return glm::length(platform::Vec2(at.x, at.z) - min) < radius;
    return at.x > min.x && at.x < max.x && at.z > min.y && at.z < max.y;
  }
};

class LevelNavigationTest : public LevelFixture {
 protected:
  // Puts the player's agent at `start` and pushes it by `step` `steps` times;
  // every place it reached.
  std::vector<Vec3> Walk(Vec3 start, Vec3 step, int steps) {
    auto* agent = Root("Player").GetBehaviour<platform::navigation::NavMeshAgent>();
    // The agent is off while the transform is set, so each walk begins at `start` and not where
    // the last one ended.
    agent->SetAgentEnabled(false);
    Root("Player").GetTransform().SetPosition(start);
    agent->SetAgentEnabled(true);
    // Holds the position read back after the agent is on again, then one per push: `steps` + 1
    // entries.
    std::vector<Vec3> path{Root("Player").GetTransform().Position()};
    for (int i = 0; i < steps; ++i) {
      agent->Move(step);
      path.push_back(Root("Player").GetTransform().Position());
    }
    return path;
  }
};

TEST_F(LevelNavigationTest, TheMeshHoldsBothFloorsAndOnlyThem) {
  StartLevel();
  platform::navigation::NavigationWorld& navigation = GetRuntime().Navigation();
  ASSERT_TRUE(navigation.HasMesh());
  const auto ground = navigation.FindNearest({0.0f, 0.0f, -6.0f}, {0.5f, 1.0f, 0.5f});
  ASSERT_TRUE(ground.has_value()) << "the ground's spawn point is on the mesh";
  EXPECT_NEAR(ground->position.y, 0.0f, 0.3f);
  const auto plateau = navigation.FindNearest({0.0f, 6.0f, 10.0f}, {0.5f, 1.0f, 0.5f});
  ASSERT_TRUE(plateau.has_value()) << "the plateau's spawn point is on the mesh";
  EXPECT_NEAR(plateau->position.y, 6.0f, 0.3f);
  EXPECT_FALSE(navigation.FindNearest({-14.0f, 0.0f, 12.0f}, {0.5f, 0.5f, 0.5f}).has_value()) << "the river";
  EXPECT_FALSE(navigation.FindNearest({-4.0f, 0.2f, 1.5f}, {0.5f, 0.5f, 0.5f}).has_value()) << "a building site";
}

TEST_F(LevelNavigationTest, WalkersKeepOutOfTheCliffTheRiverTheSitesTreesAndRocks) {
  StartLevel();
  struct Case {
    std::string what;
    Vec3 start;
    Vec3 step;
    Blocked blocked;
  };
  const std::vector<Case> cases{
      {"the plateau's cliff", {0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.1f}, {{-8.0f, 4.0f}, {8.0f, 20.0f}}},
      {"the river", {-14.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.1f}, {{-20.0f, 9.0f}, {-8.0f, 15.0f}}},
      {"the workshop's site", {-4.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.1f}, {{-5.5f, 0.0f}, {-2.5f, 3.0f}}},
      {"tree 1's trunk", {-7.0f, 0.0f, -7.0f}, {0.0f, 0.0f, 0.1f}, {{-7.0f, -4.0f}, {}, 0.6f}},
      {"rock 1", {4.0f, 0.0f, -5.0f}, {0.1f, 0.0f, 0.0f}, {{7.0f, -5.0f}, {}, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 100 pushes of 0.1 ask for ten units, enough to enter each shape if nothing stopped the
    // walker: at the cliff, z would go from -2 to 8, past the edge at 4.
    const std::vector<Vec3> path = Walk(c.start, c.step, 100);
    for (const Vec3 at : path) {
      ASSERT_FALSE(c.blocked.Contains(at)) << "walked into it at " << at.x << ", " << at.z;
      ASSERT_NEAR(at.y, 0.0f, 0.3f) << "left the ground at " << at.x << ", " << at.z;
    }
    // An agent that never moved would also stay out of the shape, so some movement is required.
    EXPECT_GT(glm::length(path.back() - path.front()), 0.5f) << "walked at all";
  }
  // The counterpart without an obstacle: 50 pushes of 0.1 take z from -6 to -11.
  const std::vector<Vec3> open = Walk({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -0.1f}, 50);
  EXPECT_NEAR(open.back().z, -11.0f, 0.05f) << "open ground lets the walker through";
}

}  // namespace
}  // namespace game::testing
