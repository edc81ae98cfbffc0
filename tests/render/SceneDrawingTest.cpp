/*
 * Draws small scenes in a real window and checks both the captured pixels and the window's frame
 * statistics. Each test places a camera and whatever light and shapes it needs, runs a frame with
 * RunAndCapture, then samples the picture where WorldToScreenPoint puts a known world position.
 * Statistics are read after the capture, so they describe the frame just drawn. Several tests
 * change the scene and capture again, which makes the order of their steps matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"

namespace platform::testing {
namespace {

// Scenes drawn by the mesh renderers alone, lit so that surfaces facing the
// sun show exactly their colour.
class SceneDrawingTest : public WindowFixture {
 protected:
  Camera& MakeCamera(Vec3 position, Vec3 euler) {
    GameObject& object = engine_.CreateGameObject("Camera");
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(euler);
    Camera& camera = object.AddBehaviour<Camera>();
    camera.SetMainCamera(true);
    // Black, so a pixel that no shape covers cannot be taken for a lit surface.
    camera.SetBackgroundColor(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return camera;
  }

  void MakeSun(Vec3 euler) {
    GameObject& object = engine_.CreateGameObject("Sun");
    object.GetTransform().SetLocalEulerAngles(euler);
    auto& sun = object.AddBehaviour<DirectionalLight>();
    sun.SetColor(Vec3(1.0f));
    sun.SetIntensity(1.0f);
    // With no ambient light and a white sun of intensity 1, a surface facing the sun gets exactly
    // its own colour, without going above it.
    sun.SetAmbientColor(Vec3(0.0f));
  }

  MeshRenderer& MakeShape(MeshShape shape, Vec3 position, Vec3 scale, const MaterialDescription& material) {
    GameObject& object = engine_.CreateGameObject("Shape");
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddBehaviour<MeshRenderer>();
    renderer.SetShape(shape);
    renderer.SetDescription(material);
    return renderer;
  }

  static MaterialDescription Colored(Vec4 color) {
    MaterialDescription material;
    material.color = color;
    return material;
  }
};

TEST_F(SceneDrawingTest, ShapesOfOneMaterialGoOutInOneDrawCall) {
  Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f}, Vec3(0.0f));
  // Unrotated, the sun shines along +z as the camera looks, so the box faces turned to the camera
  // are fully lit.
  MakeSun(Vec3(0.0f));
  const MaterialDescription red = Colored({1.0f, 0.0f, 0.0f, 1.0f});
  MeshRenderer& left = MakeShape(MeshShape::Box, {-1.5f, 0.0f, 0.0f}, Vec3(1.0f), red);
  MeshRenderer& middle = MakeShape(MeshShape::Box, {0.0f, 0.0f, 0.0f}, Vec3(1.0f), red);
  MeshRenderer& right = MakeShape(MeshShape::Box, {1.5f, 0.0f, 0.0f}, Vec3(1.0f), red);
  // Out of view: culled before it costs anything.
  MakeShape(MeshShape::Box, {0.0f, 0.0f, -30.0f}, Vec3(1.0f), red);

  Image image = RunAndCapture(1);
  // Four boxes exist, but the one at z = -30 lies behind the camera at z = -10: three instances go
  // out in one call and one is culled.
  EXPECT_EQ(window_->LastStats().drawCalls, 1);
  EXPECT_EQ(window_->LastStats().instances, 3);
  EXPECT_EQ(window_->LastStats().culled, 1);
  for (const MeshRenderer* box : {&left, &middle, &right}) {
    EXPECT_TRUE(
        ColorNear(At(image, Vec2(camera.WorldToScreenPoint(box->GetTransform().Position()))), {255, 0, 0, 255}, 2));
  }

  // A disabled renderer and a renderer on an inactive object draw nothing.
  left.SetEnabled(false);
  // The two boxes are switched off in different ways, one through its renderer and one through its
  // object, and both must leave the black background showing.
  right.GetGameObject().SetActive(false);
  image = RunAndCapture(1);
  EXPECT_EQ(window_->LastStats().instances, 1);
  EXPECT_TRUE(ColorNear(At(image, Vec2(camera.WorldToScreenPoint(left.GetTransform().Position()))), {0, 0, 0, 255}, 2));
  EXPECT_TRUE(
      ColorNear(At(image, Vec2(camera.WorldToScreenPoint(right.GetTransform().Position()))), {0, 0, 0, 255}, 2));
  EXPECT_TRUE(
      ColorNear(At(image, Vec2(camera.WorldToScreenPoint(middle.GetTransform().Position()))), {255, 0, 0, 255}, 2));
}

TEST_F(SceneDrawingTest, TextureOffsetScrollsTheSharedMaterial) {
  // Looking straight down with +z at the top of the screen.
  Camera& camera = MakeCamera({0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
  // Pitched by 90 degrees, the sun shines straight down on the plane, whose normals point up.
  MakeSun({90.0f, 0.0f, 0.0f});
  Image picture{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
  std::filesystem::create_directories(assets_ / "textures");
  ASSERT_TRUE(WritePng(assets_ / "textures/halves.png", picture));
  MaterialDescription halves = Colored(Vec4(1.0f));
  halves.texture = "textures/halves.png";
  // The plane is 10 units wide, so a scale of 0.2 leaves 2, from x = -1 to 1. The points at -0.5
  // and 0.5 sampled below are then the middles of the red and the green half.
  MeshRenderer& plane = MakeShape(MeshShape::Plane, Vec3(0.0f), Vec3(0.2f), halves);

  const Vec2 left = Vec2(camera.WorldToScreenPoint({-0.5f, 0.0f, 0.0f}));
  const Vec2 right = Vec2(camera.WorldToScreenPoint({0.5f, 0.0f, 0.0f}));
  ASSERT_LT(left.x, right.x);
  Image image = RunAndCapture(1);
  EXPECT_TRUE(ColorNear(At(image, left), {255, 0, 0, 255}, 8));
  EXPECT_TRUE(ColorNear(At(image, right), {0, 255, 0, 255}, 8));

  // Half a texture of offset swaps the halves: the left point moves from u = 0.25 to 0.75, which
  // is green, and the right one from 0.75 to 1.25, which wraps round to 0.25, red.
  plane.SharedMaterial()->SetTextureOffset(Material::PropertyToId("_MainTex"), {0.5f, 0.0f});
  image = RunAndCapture(1);
  EXPECT_TRUE(ColorNear(At(image, left), {0, 255, 0, 255}, 8));
  EXPECT_TRUE(ColorNear(At(image, right), {255, 0, 0, 255}, 8));
}

TEST_F(SceneDrawingTest, BlobShadowDarkensTheGroundAroundTheFeetOfTheObjectThatAsks) {
  // From 8 up and 8 back, a pitch of 45 degrees aims the camera at the origin.
  Camera& camera = MakeCamera({0.0f, 8.0f, -8.0f}, {45.0f, 0.0f, 0.0f});
  MakeSun({90.0f, 0.0f, 0.0f});
  MakeShape(MeshShape::Plane, Vec3(0.0f), Vec3(2.0f), Colored(Vec4(1.0f)));
  // Two balls resting on the ground; only the first asks for a blob.
  MakeShape(MeshShape::Sphere, {0.0f, 0.5f, 0.0f}, Vec3(1.0f), Colored({0, 0, 1, 1})).SetCastsBlobShadow(true);
  MakeShape(MeshShape::Sphere, {3.0f, 0.5f, 0.0f}, Vec3(1.0f), Colored({0, 0, 1, 1}));

  const Image image = RunAndCapture(1);
  EXPECT_EQ(window_->LastStats().shadows, 1);
  // The balls have a radius of 0.5, so 0.6 from a ball's centre is ground just outside it. The
  // second point lies in the same place beside the ball without a blob.
  const glm::u8vec4 beside = At(image, Vec2(camera.WorldToScreenPoint({0.6f, 0.0f, 0.0f})));
  const glm::u8vec4 besidePlain = At(image, Vec2(camera.WorldToScreenPoint({3.6f, 0.0f, 0.0f})));
  EXPECT_LT(beside.r, 235);
  // The lower bound keeps the blob a soft darkening: the ground must not turn black.
  EXPECT_GT(beside.r, 100);
  EXPECT_TRUE(ColorNear(besidePlain, {255, 255, 255, 255}, 2));
  // At 1.5 from the centre the blob must have ended and the ground be white again.
  EXPECT_TRUE(ColorNear(At(image, Vec2(camera.WorldToScreenPoint({0.0f, 0.0f, 1.5f}))), {255, 255, 255, 255}, 2));
}

// True when a pixel of the column at `x`, within a few rows of `y`, has the colour.
bool ColumnHasColor(const Image& image, Vec2 screen, glm::u8vec4 color) {
  // A few rows either way are tried, since the thin line need not land on the exact row of the
  // projected point.
  for (int dy = -2; dy <= 2; ++dy) {
    if (ColorNear(At(image, screen + Vec2(0.0f, static_cast<float>(dy))), color, 40)) return true;
  }
  return false;
}

TEST_F(SceneDrawingTest, DebugRaysShowInDevelopmentBuildsOnly) {
  Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f}, Vec3(0.0f));
  const Vec2 middle = Vec2(camera.WorldToScreenPoint(Vec3(0.0f)));
  const Vec2 beyond = Vec2(camera.WorldToScreenPoint({4.0f, 0.0f, 0.0f}));
  const glm::u8vec4 magenta{255, 0, 255, 255};

  engine_.App().isDevelopmentBuild = true;
  engine_.Step();
  // The second argument is a direction with length, not an end point: the ray runs from x = -3 to
  // 3, so it covers the middle but not the point at x = 4. Taken as an end point, 6 would cover
  // both.
  Log::DrawRay({-3.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, Vec4(1.0f, 0.0f, 1.0f, 1.0f));
  Image image = RunAndCapture(1);
  EXPECT_TRUE(ColumnHasColor(image, middle, magenta));
  EXPECT_FALSE(ColumnHasColor(image, beyond, magenta));
  // A ray lasts one frame.
  image = RunAndCapture(1);
  EXPECT_FALSE(ColumnHasColor(image, middle, magenta));

  engine_.App().isDevelopmentBuild = false;
  Log::DrawRay({-3.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, Vec4(1.0f, 0.0f, 1.0f, 1.0f));
  image = RunAndCapture(1);
  EXPECT_FALSE(ColumnHasColor(image, middle, magenta));
  // The ray must not stay queued either, or it could show up in a later frame.
  EXPECT_TRUE(Log::TakeRays().empty());
}

}  // namespace
}  // namespace platform::testing
