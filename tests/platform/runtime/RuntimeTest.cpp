#include <gtest/gtest.h>

#include <filesystem>

#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

namespace platform {
namespace {

std::filesystem::path FreshFolder(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() / "timberstone-tests" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(RuntimeTest, ModulesAreReachableWhileTheRuntimeLives) {
  RuntimeSettings settings;
  settings.userDataFolder = FreshFolder("runtime-modules");
  {
    Runtime runtime(settings);
    EXPECT_EQ(Runtime::Current(), &runtime);
    EXPECT_EQ(&Engine::Current(), &runtime.GetEngine());
    EXPECT_EQ(PhysicsWorld::Find(runtime.GetEngine()), &runtime.Physics());
    EXPECT_EQ(&Tweens::Current(), &runtime.GetTweens());
    EXPECT_EQ(&AssetStore::Current(), &runtime.Assets());
    EXPECT_EQ(DeveloperConsole::Current(), &runtime.Console());
    EXPECT_TRUE(runtime.Preferences()->SetInt("probe", 3));
  }
  EXPECT_EQ(Runtime::Current(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(settings.userDataFolder / PreferenceStore::kFileName));
}

// Colliders leave the physics world when destroyed: the objects must go before the world does.
TEST(RuntimeTest, ObjectsAreDestroyedBeforeTheModules) {
  RuntimeSettings settings;
  settings.userDataFolder = FreshFolder("runtime-teardown");
  Runtime runtime(settings);
  GameObject& ball = runtime.GetEngine().CreateGameObject("ball");
  ball.AddBehaviour<SphereCollider>();
  runtime.GetEngine().RunFrames(3);
  SUCCEED();
}

}  // namespace
}  // namespace platform
