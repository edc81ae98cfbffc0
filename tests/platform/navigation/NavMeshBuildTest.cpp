/*
 * Checks what the navigation mesh contains after it is built from marked objects: which floors
 * exist, what cuts holes in them, and when a rebuild happens. Tests add or change blocks, step the
 * engine so the build takes place, and then query the world by nearest point, by straight walk or
 * by walking an agent. BuildCount shows whether a change caused a new build or an unchanged level
 * was left alone.
 */
#include <gtest/gtest.h>

#include "tests/platform/navigation/NavigationFixture.h"

namespace platform::navigation::testing {
namespace {

using NavMeshBuildTest = NavigationFixture;

TEST_F(NavMeshBuildTest, BuildsOnceFromTheMarkersAtTheNextNavigationStage) {
  EXPECT_FALSE(world_.HasMesh());
  engine_.Step();
  EXPECT_TRUE(world_.HasMesh());
  EXPECT_GT(world_.PolygonCount(), 0);
  // Nothing changes in these frames, so a count above 1 would mean the mesh is rebuilt without
  // need.
  engine_.RunFrames(3);
  EXPECT_EQ(world_.BuildCount(), 1);
}

TEST_F(NavMeshBuildTest, EachFloorIsFoundOnlyWithinTheSnapHeight) {
  // A vertical reach of 1.5 finds a floor 0.4 below the query point. From y = 3 it covers no more
  // than 1.5 to 4.5, which misses both the ground at 0 and the plateau top at 6.
  const Vec3 extents(0.5f, 1.5f, 0.5f);
  const auto onPlateau = world_.FindNearest(Vec3(10.0f, 6.4f, 10.0f), extents);
  ASSERT_TRUE(onPlateau.has_value());
  EXPECT_NEAR(onPlateau->position.y, kPlateauTop, 0.2f);
  const auto onGround = world_.FindNearest(Vec3(-10.0f, 0.4f, -10.0f), extents);
  ASSERT_TRUE(onGround.has_value());
  EXPECT_NEAR(onGround->position.y, 0.0f, 0.2f);
  // Halfway up the plateau's side there is no floor in reach.
  EXPECT_FALSE(IsWalkable(Vec3(10.0f, 3.0f, 10.0f), 1.5f));
}

TEST_F(NavMeshBuildTest, TheGroundDoesNotLeadUpToThePlateau) {
  NavMeshAgent& agent = Agent(Vec3(-5.0f, 0.0f, 10.0f));
  // 200 steps of 0.1 would carry the agent from x = -5 to 15, onto the plateau. It has to stop
  // less than one unit before the side and still at ground height.
  Walk(agent, Vec3(0.1f, 0.0f, 0.0f), 200);
  const Vec3 stopped = PositionOf(agent);
  EXPECT_LT(stopped.x, kPlateauCentre.x - kPlateauHalf);
  EXPECT_GT(stopped.x, kPlateauCentre.x - kPlateauHalf - 1.0f);
  EXPECT_NEAR(stopped.y, 0.0f, 0.2f);
}

TEST_F(NavMeshBuildTest, ABuildingCutsTheGroundAroundIt) {
  // The block is centred at half its height, so it stands on the ground and reaches from y = 0 to
  // 3. The last query point, at z = -6, is 2 units beyond its edge at -8.
  Block("Hut", Vec3(-10.0f, 1.5f, -10.0f), Vec3(4.0f, 3.0f, 4.0f), NavigationArea::NotWalkable);
  engine_.Step();
  EXPECT_FALSE(IsWalkable(Vec3(-10.0f, 0.0f, -10.0f), 1.5f));
  EXPECT_FALSE(IsWalkable(Vec3(-10.0f, 3.0f, -10.0f), 1.5f)) << "its roof is not walkable";
  EXPECT_TRUE(IsWalkable(Vec3(-10.0f, 0.0f, -6.0f), 1.5f));
}

// A hut (-12..-8 on x and z) and the straight walks past it: blocked through
// it and across its mesh-cut margin, clear beside it and round its corner.
struct StraightWalk {
  const char* name;
  Vec3 from;
  Vec3 to;
  bool clear;
};

TEST_F(NavMeshBuildTest, AStraightWalkIsClearOnlyWhereTheMeshRunsAllTheWay) {
  Block("Hut", Vec3(-10.0f, 1.5f, -10.0f), Vec3(4.0f, 3.0f, 4.0f), NavigationArea::NotWalkable);
  engine_.Step();
  const Vec3 search(2.0f, 4.0f, 2.0f);
  // The hut's sides are at -8. A line at x = -7.7 is 0.3 away and falls in the margin; one at -7.0
  // is a full unit away and is clear. The corner cut follows x + z = -16.3, while the corner
  // itself has -16, so the line passes through the hut although both ends lie outside.
  const StraightWalk walks[] = {
      {"through the hut", Vec3(-10.0f, 0.0f, -15.0f), Vec3(-10.0f, 0.0f, -5.0f), false},
      {"along its side, inside the margin the mesh keeps", Vec3(-7.7f, 0.0f, -15.0f), Vec3(-7.7f, 0.0f, -5.0f), false},
      {"along its side, clear of the margin", Vec3(-7.0f, 0.0f, -15.0f), Vec3(-7.0f, 0.0f, -5.0f), true},
      {"from its side to its top, cutting the corner", Vec3(-7.3f, 0.0f, -9.0f), Vec3(-9.0f, 0.0f, -7.3f), false},
      {"from its side out past the corner", Vec3(-7.3f, 0.0f, -9.0f), Vec3(-6.0f, 0.0f, -6.0f), true},
      {"in the open", Vec3(5.0f, 0.0f, -15.0f), Vec3(-5.0f, 0.0f, -5.0f), true},
      {"up onto the plateau", Vec3(0.0f, 0.0f, 10.0f), Vec3(10.0f, 6.0f, 10.0f), false},
  };
  // EXPECT lets the loop go on after a mismatch, and the name says which walk was wrong.
  for (const StraightWalk& walk : walks)
    EXPECT_EQ(world_.IsWalkClear(walk.from, walk.to, search), walk.clear) << walk.name;
}

TEST_F(NavMeshBuildTest, AMarkerThatGoesRebuildsTheMesh) {
  engine_.Step();
  GameObject& ramp = Block("Ramp", Vec3(-15.0f, 0.5f, 15.0f), Vec3(3.0f, 1.0f, 3.0f), NavigationArea::Walkable);
  engine_.Step();
  EXPECT_EQ(world_.BuildCount(), 2);
  // The ramp's top is at y = 1. The reach of 0.3 keeps the ground at 0 out of the answer, so a hit
  // can only be the ramp.
  EXPECT_TRUE(world_.FindNearest(Vec3(-15.0f, 1.0f, 15.0f), Vec3(0.3f, 0.3f, 0.3f)).has_value());
  engine_.Destroy(ramp);
  engine_.RunFrames(2);
  EXPECT_EQ(world_.BuildCount(), 3);
  EXPECT_FALSE(world_.FindNearest(Vec3(-15.0f, 1.0f, 15.0f), Vec3(0.3f, 0.3f, 0.3f)).has_value());
}

TEST_F(NavMeshBuildTest, AMarkerTakesTheShapesOfItsActiveDescendants) {
  GameObject& yard = engine_.CreateGameObject("Yard");
  yard.AddBehaviour<NavigationStatic>().SetArea(NavigationArea::NotWalkable);
  // Adds a 2 unit cube as a child of the yard, standing on the ground when centred at y = 1. The
  // child gets no marker of its own, so the yard's decides its area. It is returned by reference
  // so that each call can alter one thing.
  auto part = [&](const char* name, Vec3 centre) -> GameObject& {
    GameObject& child = engine_.CreateGameObject(name, yard);
    child.GetTransform().SetPosition(centre);
    child.GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 2.0f));
    child.AddBehaviour<MeshRenderer>();
    return child;
  };
  part("Shed", Vec3(-15.0f, 1.0f, -15.0f));
  part("Hidden wall", Vec3(-15.0f, 1.0f, -5.0f)).GetBehaviour<MeshRenderer>()->SetEnabled(false);
  part("Not built", Vec3(-15.0f, 1.0f, 5.0f)).SetActive(false);
  GameObject& lawn = part("Lawn", Vec3(-5.0f, 0.1f, -15.0f));
  lawn.GetTransform().SetLocalScale(Vec3(3.0f, 0.2f, 3.0f));
  // This marker takes the lawn out of the yard's NotWalkable area. Its top is at 0.2, the height
  // queried below.
  lawn.AddBehaviour<NavigationStatic>().SetArea(NavigationArea::Walkable);
  engine_.Step();
  EXPECT_FALSE(IsWalkable(Vec3(-15.0f, 0.0f, -15.0f), 1.5f));
  EXPECT_FALSE(IsWalkable(Vec3(-15.0f, 0.0f, -5.0f), 1.5f)) << "a switched-off renderer still blocks";
  EXPECT_TRUE(IsWalkable(Vec3(-15.0f, 0.0f, 5.0f), 1.5f)) << "an inactive object is not there";
  EXPECT_TRUE(IsWalkable(Vec3(-5.0f, 0.2f, -15.0f), 0.3f)) << "a descendant with its own marker is its own";
}

// Uses its own engine instead of the fixture, whose level already has markers. With nothing to
// build from, a step makes no mesh, and neither the step nor Move may change the position.
TEST(NavMeshWithoutMarkersTest, HasNoMeshAndAgentsStayPut) {
  platform::testing::LogCapture log;
  Engine engine;
  NavigationWorld world(engine);
  GameObject& object = engine.CreateGameObject("Walker");
  object.GetTransform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
  auto& agent = object.AddBehaviour<NavMeshAgent>();
  engine.Step();
  agent.Move(Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_FALSE(world.HasMesh());
  EXPECT_EQ(object.GetTransform().Position(), Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace platform::navigation::testing
