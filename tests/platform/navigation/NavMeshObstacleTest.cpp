/*
 * Checks how obstacles cut holes in a mesh that is already built, and what that does to agents
 * near or inside them. Switching, moving or destroying an obstacle takes effect during an engine
 * step, not at the call, so tests step before they look. Results are read either from where an
 * agent ends up or from whether a point is walkable.
 */
#include <gtest/gtest.h>

#include "tests/platform/navigation/NavigationFixture.h"

namespace platform::navigation::testing {
namespace {

using NavMeshObstacleTest = NavigationFixture;

// Leaves height out, because an agent's y follows the mesh surface and would distort a distance
// meant for the ground plan.
float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST_F(NavMeshObstacleTest, AnAgentWalkingIntoATreeStopsAtItsTrunkPlusItsOwnRadius) {
  Obstacle(Vec3(-10.0f, 0.0f, 0.0f), ObstacleShape::Cylinder);
  NavMeshAgent& agent = Agent(Vec3(-14.0f, 0.0f, 0.0f));
  Walk(agent, Vec3(0.1f, 0.0f, 0.0f), 80);
  // 0.5 is the trunk's radius. The 8 unit walk would end at x = -6 if nothing stood in the way.
  // The margins allow for the carved edge not being an exact circle.
  const float reach = 0.5f + world_.Settings().agentRadius;
  EXPECT_LT(PositionOf(agent).x, -10.0f - reach + 0.25f);
  EXPECT_GT(PositionOf(agent).x, -10.0f - reach - 0.4f);
}

TEST_F(NavMeshObstacleTest, SwitchedOffItGivesTheWayBack) {
  NavMeshObstacle& tree = Obstacle(Vec3(-10.0f, 0.0f, 0.0f), ObstacleShape::Cylinder);
  NavMeshAgent& agent = Agent(Vec3(-14.0f, 0.0f, 0.0f));
  Walk(agent, Vec3(0.1f, 0.0f, 0.0f), 60);
  // Shows that the tree really blocked the first walk; otherwise the second one would prove
  // nothing. From here six more units lead well past x = -8.
  ASSERT_LT(PositionOf(agent).x, -10.5f);
  tree.SetObstacleEnabled(false);
  EXPECT_FALSE(tree.IsObstacleEnabled());
  Walk(agent, Vec3(0.1f, 0.0f, 0.0f), 60);
  EXPECT_GT(PositionOf(agent).x, -8.0f);
}

TEST_F(NavMeshObstacleTest, SwitchedOnUnderTheAgentItPushesItToTheNearestFreePoint) {
  // Created switched off and 0.2 to the side of the agent, so the agent is inside it but not at
  // its centre and one way out is the shortest.
  NavMeshObstacle& rock = Obstacle(Vec3(-10.2f, 0.0f, 0.0f), ObstacleShape::Cylinder, false);
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.0f, 0.0f));
  engine_.Step();
  rock.SetObstacleEnabled(true);
  EXPECT_NEAR(PositionOf(agent).x, -10.0f, 1e-3f) << "carving waits for the navigation stage";
  engine_.Step();
  const Vec3 pushed = PositionOf(agent);
  const float reach = 0.5f + world_.Settings().agentRadius;
  EXPECT_GT(FlatDistance(pushed, Vec3(-10.2f, 0.0f, 0.0f)), reach - 0.3f);
  // Measured from where the agent stood, while the line before measures from the rock: it must be
  // out of the hole, yet close to its old place.
  EXPECT_LT(FlatDistance(pushed, Vec3(-10.0f, 0.0f, 0.0f)), 1.5f) << "to the nearest free point, not anywhere";
  EXPECT_NEAR(pushed.y, 0.0f, 0.2f);
  EXPECT_TRUE(agent.IsOnMesh());
  agent.Move(Vec3(0.2f, 0.0f, 0.0f));
  EXPECT_TRUE(agent.IsOnMesh());
}

TEST_F(NavMeshObstacleTest, ABoxTurnsWithItsObject) {
  // A wall 4 long and 0.5 thick, turned 45 degrees: its long side runs from -x+z to +x-z.
  NavMeshObstacle& wall = Obstacle(Vec3(-10.0f, 0.0f, -10.0f), ObstacleShape::Box);
  wall.SetSize(Vec3(4.0f, 2.0f, 0.5f));
  wall.GetTransform().SetEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
  engine_.Step();
  // Both points are about 1.98 from the centre (1.4 on each axis). Along the wall that is just
  // inside its half length of 2; across it, far beyond the half thickness of 0.25. A turn in the
  // wrong direction would swap the two answers.
  EXPECT_FALSE(IsWalkable(Vec3(-8.6f, 0.0f, -11.4f))) << "along the wall";
  EXPECT_TRUE(IsWalkable(Vec3(-8.6f, 0.0f, -8.6f))) << "across the wall";
}

TEST_F(NavMeshObstacleTest, AMovedObstacleIsCarvedAtItsNewPlace) {
  NavMeshObstacle& rock = Obstacle(Vec3(-10.0f, 0.0f, 0.0f), ObstacleShape::Cylinder);
  engine_.Step();
  ASSERT_FALSE(IsWalkable(Vec3(-10.0f, 0.0f, 0.0f)));
  rock.GetTransform().SetPosition(Vec3(-10.0f, 0.0f, 5.0f));
  // Has to do two things: close the hole at the old place and cut one at the new.
  engine_.Step();
  EXPECT_TRUE(IsWalkable(Vec3(-10.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(IsWalkable(Vec3(-10.0f, 0.0f, 5.0f)));
}

TEST_F(NavMeshObstacleTest, ObstaclesSurviveARebuildOfTheMesh) {
  Obstacle(Vec3(-10.0f, 0.0f, 0.0f), ObstacleShape::Cylinder);
  engine_.Step();
  Block("Ramp", Vec3(-15.0f, 0.5f, 15.0f), Vec3(3.0f, 1.0f, 3.0f), NavigationArea::Walkable);
  engine_.Step();
  // Makes sure the new block really caused a second build, so the check below looks at a fresh
  // mesh into which the obstacle was carved again.
  ASSERT_EQ(world_.BuildCount(), 2);
  EXPECT_FALSE(IsWalkable(Vec3(-10.0f, 0.0f, 0.0f)));
}

TEST_F(NavMeshObstacleTest, ADestroyedObstacleIsTakenOut) {
  NavMeshObstacle& rock = Obstacle(Vec3(-10.0f, 0.0f, 0.0f), ObstacleShape::Cylinder);
  engine_.Step();
  // Destroys the whole object and not just the obstacle on it, so rock must not be used after
  // this.
  engine_.Destroy(rock.GetGameObject());
  engine_.RunFrames(2);
  EXPECT_TRUE(IsWalkable(Vec3(-10.0f, 0.0f, 0.0f)));
}

}  // namespace
}  // namespace platform::navigation::testing
