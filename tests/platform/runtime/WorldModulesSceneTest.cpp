/*
 * Writes a small level with its animator files into a temporary folder, loads it through the
 * runtime's asset store without a window, and checks what the world modules made of it. Engine
 * steps drive the load; after it the navigation mesh must be built, the agent must stand on it and
 * the animator must be in its default state. Unloading the scene must then take the mesh away
 * again.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

// A level scene authored with the navigation and animator behaviours, loaded
// headless through the runtime's asset store as the game loads its levels.
constexpr std::string_view kScene = R"({
  "objects": [
    {"name": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [20, 1, 20]},
     "behaviours": [{"class": "MeshRenderer", "shape": 0}, {"class": "NavigationStatic", "area": "Walkable"}]},
    {"name": "Hut", "transform": {"position": [5, 1, 5], "scale": [2, 2, 2]},
     "behaviours": [{"class": "MeshRenderer", "shape": 0}, {"class": "NavigationStatic", "area": "NotWalkable"}]},
    {"name": "Rock", "transform": {"position": [-5, 0, -5]},
     "behaviours": [{"class": "NavMeshObstacle", "shape": "Box", "center": [0, 0.5, 0], "size": [1, 1, 1]}]},
    {"name": "Tree", "transform": {"position": [-5, 0, 5]},
     "behaviours": [{"class": "NavMeshObstacle", "shape": "Cylinder", "radius": 0.4, "height": 3},
                    {"class": "Animator", "controller": "animators/still.json"}]},
    {"id": "walker", "name": "Walker", "transform": {"position": [0, 0.5, 0]},
     "behaviours": [{"class": "NavMeshAgent"}]}
  ]
})";

TEST(WorldModulesSceneTest, ALoadedLevelGetsItsMeshAndItsAnimatorsHeadless) {
  platform::testing::LogCapture log;
  platform::testing::TempFolder folder("ts-world-scene");
  std::filesystem::create_directories(folder / "scenes");
  std::filesystem::create_directories(folder / "animators");
  platform::testing::WriteFile(folder / "scenes/Level.json", kScene);
  // The scene names this controller and the controller names its clip, both by paths relative to
  // the assets root, so the files have to be in place before the load starts.
  platform::testing::WriteFile(
      folder / "animators/still.json",
      R"({"defaultState": "Rest", "states": [{"name": "Rest", "clip": "animators/rest.json"}]})");
  platform::testing::WriteFile(folder / "animators/rest.json", R"({"length": 1, "loop": true})");
  RuntimeSettings settings;
  settings.userDataFolder = folder / "user";
  settings.assetsRoot = folder.Path();
  Runtime runtime(settings);
  ASSERT_EQ(navigation::NavigationWorld::Find(runtime.GetEngine()), &runtime.Navigation());
  ASSERT_EQ(animation::Animators::Find(runtime.GetEngine()), &runtime.GetAnimators());

  const auto load = runtime.Assets().LoadSceneAdditive("scenes/Level.json");
  // The load advances as the engine steps. The limit of ten steps turns a load that never finishes
  // into a failed assertion instead of a hang.
  for (int frame = 0; frame < 10 && !load->IsDone(); ++frame) runtime.GetEngine().Step();
  ASSERT_TRUE(load->Succeeded()) << (load->Error() ? load->Error()->what() : "");
  runtime.GetEngine().Step();

  EXPECT_TRUE(runtime.Navigation().HasMesh());
  // The level has two static objects and two obstacles, yet they must share a single build rather
  // than cause one each.
  EXPECT_EQ(runtime.Navigation().BuildCount(), 1);
  Scene* scene = runtime.Assets().FindSceneByPath("scenes/Level.json");
  ASSERT_NE(scene, nullptr);
  navigation::NavMeshAgent* agent = nullptr;
  animation::Animator* animator = nullptr;
  // Looking at root objects is enough because the scene nests no object under another.
  for (GameObject* root : scene->RootObjects()) {
    if (auto* found = root->GetBehaviour<navigation::NavMeshAgent>()) agent = found;
    if (auto* found = root->GetBehaviour<animation::Animator>()) animator = found;
  }
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(agent->IsOnMesh());
  // The walker is authored at y = 0.5, outside this tolerance of 0.2 around 0, so the check passes
  // only if the agent was moved down onto the mesh.
  EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.2f);
  EXPECT_EQ(animator->CurrentStateName(), "Rest");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  runtime.Assets().UnloadScene("scenes/Level.json");
  // Removal need not be immediate: a few frames are allowed before the mesh has to be gone.
  runtime.GetEngine().RunFrames(3);
  EXPECT_FALSE(runtime.Navigation().HasMesh()) << "the level's mesh goes with the level";
}

}  // namespace
}  // namespace platform
