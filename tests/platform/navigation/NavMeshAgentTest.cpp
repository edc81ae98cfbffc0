/*
 * Places agents on the fixture's level and checks how they walk, slide, stop and attach to the
 * mesh. The mesh is built during an engine step, so most tests create an agent, step once, and
 * only then move it or switch it off and on. While attached, Move keeps an agent on the surface;
 * switched off or out of reach of a floor, it stays where code put it.
 */
#include <gtest/gtest.h>

#include "tests/platform/navigation/NavigationFixture.h"

namespace platform::navigation::testing {
namespace {

using NavMeshAgentTest = NavigationFixture;

TEST_F(NavMeshAgentTest, MoveWalksTheSurfaceAndWritesThePositionAtOnce) {
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.0f, -10.0f));
  // Builds the mesh and puts the agent on it. No step follows Move, so the position read below
  // must have been written by Move itself.
  engine_.Step();
  agent.Move(Vec3(1.0f, 0.0f, 0.5f));
  const Vec3 moved = PositionOf(agent);
  EXPECT_NEAR(moved.x, -9.0f, 1e-3f);
  EXPECT_NEAR(moved.z, -9.5f, 1e-3f);
  EXPECT_NEAR(moved.y, 0.0f, 0.2f);
}

TEST_F(NavMeshAgentTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
  // The plateau's west wall is at x = 2; walk north-east into it.
  NavMeshAgent& agent = Agent(Vec3(0.0f, 0.0f, 4.0f));
  // Sixty steps of 0.1 would carry a free agent to x = 6, z = 10. The wall takes the x part, while
  // z has to pass 9.
  Walk(agent, Vec3(0.1f, 0.0f, 0.1f), 60);
  const Vec3 slid = PositionOf(agent);
  EXPECT_LT(slid.x, kPlateauCentre.x - kPlateauHalf);
  EXPECT_GT(slid.z, 9.0f) << "the part of the step along the wall is kept";
}

TEST_F(NavMeshAgentTest, StopsAtTheEdgeOfTheGround) {
  NavMeshAgent& agent = Agent(Vec3(-15.0f, 0.0f, -15.0f));
  // The walk is 20 units long and would end at x = -35, well past the edge at -20. The agent has
  // to stop within one unit of that edge.
  Walk(agent, Vec3(-0.2f, 0.0f, 0.0f), 100);
  EXPECT_GT(PositionOf(agent).x, -20.0f);
  EXPECT_LT(PositionOf(agent).x, -19.0f);
}

// A place to set down a switched-off agent and what switching it on must do. floorHeight is read
// only when onMesh is true, so the other cases leave it at 0.
struct SnapCase {
  const char* name;
  Vec3 setDownAt;
  bool onMesh;
  float floorHeight;
};

class NavMeshAgentSnapTest : public NavigationFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(NavMeshAgentSnapTest, SwitchingOnSnapsToTheFloorWithinReach) {
  const SnapCase& snap = GetParam();
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.0f, -10.0f));
  engine_.Step();
  agent.SetAgentEnabled(false);
  agent.GetTransform().SetPosition(snap.setDownAt);
  EXPECT_EQ(PositionOf(agent), snap.setDownAt) << "switched off, code places the object";
  agent.SetAgentEnabled(true);
  EXPECT_EQ(agent.IsOnMesh(), snap.onMesh);
  if (!snap.onMesh) {
    EXPECT_EQ(PositionOf(agent), snap.setDownAt);
    return;
  }
  // Snapping changes the height alone: x and z must stay within a thousandth, while y gets a
  // looser margin for the mesh's own height error.
  EXPECT_NEAR(PositionOf(agent).y, snap.floorHeight, 0.2f);
  EXPECT_NEAR(PositionOf(agent).x, snap.setDownAt.x, 1e-3f);
  EXPECT_NEAR(PositionOf(agent).z, snap.setDownAt.z, 1e-3f);
}

// The floors are at 0 and 6. Heights of 0.1 to 0.8 above a floor must snap, while 3 units from
// both floors, or 4 above the ground, must not.
INSTANTIATE_TEST_SUITE_P(Floors, NavMeshAgentSnapTest,
                         ::testing::Values(SnapCase{"RiderOnThePlateau", Vec3(10.0f, 6.5f, 10.0f), true, 6.0f},
                                           SnapCase{"RiderAtTheFootOfTheLift", Vec3(-3.0f, 0.8f, 10.0f), true, 0.0f},
                                           SnapCase{"JustAboveTheGround", Vec3(-10.0f, 0.1f, 5.0f), true, 0.0f},
                                           SnapCase{"HalfwayUpThePlateauSide", Vec3(10.0f, 3.0f, 10.0f), false, 0.0f},
                                           SnapCase{"HighAboveTheGround", Vec3(-10.0f, 4.0f, -10.0f), false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, OffTheMeshMoveDoesNothingAndWarnsOnce) {
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.0f, -10.0f));
  engine_.Step();
  agent.SetAgentEnabled(false);
  agent.GetTransform().SetPosition(Vec3(10.0f, 3.0f, 10.0f));
  agent.SetAgentEnabled(true);
  // Drops whatever was logged while switching on, so the count below covers just the two moves.
  log_.Clear();
  agent.Move(Vec3(1.0f, 0.0f, 0.0f));
  agent.Move(Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(PositionOf(agent), Vec3(10.0f, 3.0f, 10.0f));
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log_.Mentions("no navigation mesh polygon"));
}

TEST_F(NavMeshAgentTest, SwitchedOffItNeitherMovesNorHoldsTheTransform) {
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.0f, -10.0f));
  engine_.Step();
  agent.SetAgentEnabled(false);
  agent.Move(Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_NEAR(PositionOf(agent).x, -10.0f, 1e-4f);
  // 20 units up is far from any floor, so a step that still placed the agent would show as a
  // changed position.
  agent.GetTransform().SetPosition(Vec3(0.0f, 20.0f, 0.0f));
  engine_.Step();
  EXPECT_EQ(PositionOf(agent), Vec3(0.0f, 20.0f, 0.0f));
}

TEST_F(NavMeshAgentTest, PlacedByCodeWhileOnItWalksFromTheNewPlace) {
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.0f, -10.0f));
  engine_.Step();
  agent.GetTransform().SetPosition(Vec3(10.0f, 6.2f, 10.0f));
  // No engine step lies between the placement and this call, so Move has to notice the new
  // position by itself. Starting from the old place would end near x = -9.5.
  agent.Move(Vec3(0.5f, 0.0f, 0.0f));
  EXPECT_NEAR(PositionOf(agent).x, 10.5f, 1e-3f);
  EXPECT_NEAR(PositionOf(agent).y, kPlateauTop, 0.2f);
}

TEST_F(NavMeshAgentTest, AnAgentMadeWithTheLevelIsPlacedByTheFirstBuild) {
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.7f, -10.0f));
  EXPECT_FALSE(agent.IsOnMesh());
  engine_.Step();
  EXPECT_TRUE(agent.IsOnMesh());
  EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.2f);
}

TEST_F(NavMeshAgentTest, ANonFiniteStepIsIgnored) {
  NavMeshAgent& agent = Agent(Vec3(-10.0f, 0.0f, -10.0f));
  engine_.Step();
  const Vec3 before = PositionOf(agent);
  // NaN equals nothing, itself included, so the exact comparison below would also fail if it had
  // reached the position.
  agent.Move(Vec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
  EXPECT_EQ(PositionOf(agent), before);
}

}  // namespace
}  // namespace platform::navigation::testing
