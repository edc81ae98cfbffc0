/*
 * Loads level 1 and checks its layout against fixed numbers: the height and size of both floors,
 * the plateau's place on the ground, the presence of a light and the main camera's angles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"

namespace game::testing {
namespace {

class LevelLoadTest : public LevelFixture {};

TEST_F(LevelLoadTest, LoadsAsTheActiveSceneWithItsFloorsLightAndCamera) {
  StartLevel();
  EXPECT_EQ(Engine().ActiveScene(), level);
  EXPECT_EQ(level->Path(), kLevelPath);

  // Bounds are taken in world space, so the object's position and scale are part of the result.
  // Root throws if the object is missing.
  const platform::Bounds ground = Root("Ground").GetBehaviour<platform::MeshRenderer>()->WorldBounds();
  EXPECT_NEAR(ground.Max().y, 0.0f, 1e-4f) << "the ground's top is the floor at height 0";
  EXPECT_NEAR(ground.Max().x - ground.Min().x, 40.0f, 1.0f);
  EXPECT_NEAR(ground.Max().z - ground.Min().z, 40.0f, 1.0f);

  const platform::Bounds top = Root("Plateau").FindChild("Top")->GetBehaviour<platform::MeshRenderer>()->WorldBounds();
  EXPECT_NEAR(top.Max().y, 6.0f, 1e-4f) << "the plateau's floor is six units up";
  EXPECT_NEAR(top.Max().x - top.Min().x, 16.0f, 1.0f);
  EXPECT_GE(top.Min().z, ground.Min().z);
  EXPECT_LE(top.Max().z, ground.Max().z) << "the plateau stands on the ground";

  ASSERT_NE(platform::DirectionalLight::Current(Engine()), nullptr);
  platform::Camera* camera = platform::Camera::Main();
  ASSERT_NE(camera, nullptr);
  // Root returns the level's own object, so equal addresses show that the main camera belongs to
  // this level and not to another loaded scene.
  EXPECT_EQ(&camera->GetGameObject(), &Root("Main Camera"));
  const platform::Vec3 euler = camera->GetGameObject().GetTransform().EulerAngles();
  EXPECT_NEAR(euler.x, 55.0f, 0.5f) << "the camera looks down at the player";
  EXPECT_NEAR(euler.y, 0.0f, 0.5f) << "the camera looks along +z, towards the plateau";
}

}  // namespace
}  // namespace game::testing
