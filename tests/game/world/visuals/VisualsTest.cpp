/*
 * Checks frustum planes, visibility culling, texture scrolling, wind triggers and spinning
 * graphics against values worked out by hand. The culling and ambient motion fixtures add their
 * systems in the constructor; a test then attaches component wrappers to an object, turns it into
 * an entity with MakeEntity, runs Frames and reads back flags, renderers, triggers or transforms.
 * Timed expectations rest on 64 frames making one second. The plane and Scrolled tests call static
 * helpers directly and run no frames. Culling needs a main camera, so those tests differ in
 * whether MakeCamera is called and whether its camera stays main.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/components/AnimateWind.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/DeactivateInvisible.h"
#include "game/world/components/IsVisible.h"
#include "game/world/components/RotateGraphic.h"
#include "game/world/components/Spawned.h"
#include "game/world/components/VisibilityBounds.h"
#include "game/world/visuals/AnimateWindSystem.h"
#include "game/world/visuals/CheckRendererVisibleSystem.h"
#include "game/world/visuals/CustomGeometryUtility.h"
#include "game/world/visuals/MoveTextureOffsetView.h"
#include "game/world/visuals/RotateGraphicSystem.h"
#include "game/world/visuals/VisibilityBoundsUpdateSystem.h"
#include "game/world/visuals/VisibilityCheckSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace game::world_test {
namespace {

// A main camera at the origin looking down +z: 90 degrees high, seeing from
// 1 to 100 units ahead.
platform::Camera& MakeCamera(platform::Engine& engine) {
  auto& camera = engine.CreateGameObject("Camera").AddBehaviour<platform::Camera>();
  camera.SetMainCamera(true);
  // At 90 degrees the half height of the view equals the distance ahead, because tan 45 is 1. At z
  // = 10 the view therefore spans y from -10 to 10, which the probes below rely on.
  camera.SetFieldOfView(90.0f);
  camera.SetNearClipPlane(1.0f);
  camera.SetFarClipPlane(100.0f);
  return camera;
}

class FrustumPlanesTest : public WorldFixture {};

TEST_F(FrustumPlanesTest, AKnownCameraHasItsSixPlanesInOrder) {
  const platform::Camera& camera = MakeCamera(engine);
  std::array<platform::Plane, 6> planes{};
  CustomGeometryUtility::CalculateFrustumPlanes(camera, planes);
  // The view is wider than it is high by the aspect, so the right plane crosses z = 10 at x = 10 *
  // aspect. Reading the value from the camera keeps the left and right probes valid for whatever
  // aspect it has.
  const float aspect = camera.Aspect();
  // The two points lie one percent to either side of the plane, which pins down its index, its
  // position and its direction: a positive distance means the inner side.
  struct Probe {
    std::string what;
    std::size_t plane;
    platform::Vec3 inside;
    platform::Vec3 outside;
  };
  const std::vector<Probe> probes{
      {"left", 0, {-0.99f * aspect * 10.0f, 0, 10}, {-1.01f * aspect * 10.0f, 0, 10}},
      {"right", 1, {0.99f * aspect * 10.0f, 0, 10}, {1.01f * aspect * 10.0f, 0, 10}},
      {"bottom", 2, {0, -9.9f, 10}, {0, -10.1f, 10}},
      {"top", 3, {0, 9.9f, 10}, {0, 10.1f, 10}},
      {"near", 4, {0, 0, 1.01f}, {0, 0, 0.99f}},
      {"far", 5, {0, 0, 99.0f}, {0, 0, 101.0f}},
  };
  for (const Probe& probe : probes) {
    EXPECT_GT(planes[probe.plane].SignedDistance(probe.inside), 0.0f) << probe.what;
    EXPECT_LT(planes[probe.plane].SignedDistance(probe.outside), 0.0f) << probe.what;
    // The signs above would also hold for a scaled plane, so the unit length needs its own check.
    EXPECT_NEAR(glm::length(planes[probe.plane].normal), 1.0f, 1e-5f) << probe.what;
  }
  // A point behind the camera is outside the near plane, one in front inside every plane.
  EXPECT_LT(planes[4].SignedDistance({0, 0, -5}), 0.0f);
  for (const platform::Plane& plane : planes) EXPECT_GT(plane.SignedDistance({0, 0, 10}), 0.0f);
}

// The normal (0, 3, 4) has length 5. Dividing all four coefficients by it gives (0, 0.6, 0.8) and
// a distance of 10 / 5 = 2; leaving the distance undivided would move the plane.
TEST_F(FrustumPlanesTest, APlaneIsNormalisedFromItsCoefficients) {
  platform::Plane plane;
  CustomGeometryUtility::CalcPlane(plane, 0.0f, 3.0f, 4.0f, 10.0f);
  EXPECT_NEAR(plane.normal.x, 0.0f, 1e-6f);
  EXPECT_NEAR(plane.normal.y, 0.6f, 1e-6f);
  EXPECT_NEAR(plane.normal.z, 0.8f, 1e-6f);
  EXPECT_NEAR(plane.distance, 2.0f, 1e-6f);
}

// Culling boxes in front of and behind the known camera, with the renderer
// each box switches.
class CullingTest : public WorldFixture {
 protected:
  CullingTest() {
    AddList<VisibilityBoundsUpdateSystem, VisibilityCheckSystem, CheckRendererVisibleSystem>(ListStage::Late);
  }

  // Attaches the wrappers before MakeEntity and lists the box's own renderer as the one to switch.
  // Each call repoints renderer_ and object_ at the newest box, so a test with several boxes must
  // finish with one before making the next.
  platform::ecs::Entity MakeBox(platform::Vec3 position, platform::Vec3 offset, platform::Vec3 size) {
    platform::GameObject& object = MakeObject("Box");
    object.GetTransform().SetPosition(position);
    renderer_ = &object.AddBehaviour<platform::MeshRenderer>();
    VisibilityBounds bounds;
    bounds.offset = offset;
    bounds.size = size;
    object.AddBehaviour<VisibilityBoundsWrapper>().SetTargetValue(bounds);
    DeactivateInvisible deactivate;
    deactivate.renderers = {renderer_};
    object.AddBehaviour<DeactivateInvisibleWrapper>().SetValue(deactivate);
    object_ = &object;
    return MakeEntity(object);
  }

  // Visibility is the presence of the IsVisible component, so an entity that has not been tested
  // yet reads the same as one found out of view.
  [[nodiscard]] bool Visible(platform::ecs::Entity entity) const { return World().GetPool<IsVisible>().Has(entity); }

  platform::MeshRenderer* renderer_ = nullptr;
  platform::GameObject* object_ = nullptr;
};

// The size acts as a half extent. A unit box centred at z = 0.2 reaches 1.2 and crosses the near
// plane at 1; centred at -0.2 it ends at 0.8 and stays out, until a size of 1.5 takes it to 1.3.
// In the offset case -6 + 6.2 puts the centre back at 0.2. The last box begins at 102 - 1 = 101,
// past the far plane at 100.
TEST_F(CullingTest, ABoxIsTwiceItsSizeAcrossAroundItsObjectAndOffset) {
  struct Case {
    std::string what;
    platform::Vec3 position;
    platform::Vec3 offset;
    platform::Vec3 size;
    bool visible;
  };
  // The near plane lies 1 unit ahead: a box reaches it when its centre is less than `size` behind it.
  const std::vector<Case> cases{
      {"a unit size reaches a unit past its centre", {0, 0, 0.2f}, {0, 0, 0}, {1, 1, 1}, true},
      {"but no further", {0, 0, -0.2f}, {0, 0, 0}, {1, 1, 1}, false},
      {"a larger size reaches further", {0, 0, -0.2f}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, true},
      {"the offset moves the box", {0, 0, -6}, {0, 0, 6.2f}, {1, 1, 1}, true},
      {"far to the side", {60, 0, 10}, {0, 0, 0}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 102}, {0, 0, 0}, {1, 1, 1}, false},
  };
  MakeCamera(engine);
  for (const Case& c : cases) {
    const platform::ecs::Entity entity = MakeBox(c.position, c.offset, c.size);
    Frames(1);
    EXPECT_EQ(Visible(entity), c.visible) << c.what;
    EXPECT_EQ(renderer_->Enabled(), c.visible) << c.what;
    // The next case overwrites object_, so the box has to be destroyed while it can still be
    // reached.
    engine.Destroy(*object_);
    Frames(1);
  }
}

TEST_F(CullingTest, AMovedObjectIsTestedWhereItIsNow) {
  MakeCamera(engine);
  const platform::ecs::Entity entity = MakeBox({0, 0, 10}, {0, 0, 0}, {1, 1, 1});
  Frames(1);
  // Without this the later check for a missing flag could pass on a box that was not seen in the
  // first place.
  ASSERT_TRUE(Visible(entity));
  object_->GetTransform().SetPosition({0, 0, -10});
  // A single frame must carry the move through to both the flag and the renderer, so a system
  // working from the previous frame's result would fail here.
  Frames(1);
  EXPECT_FALSE(Visible(entity));
  EXPECT_FALSE(renderer_->Enabled());
}

TEST_F(CullingTest, WithoutAMainCameraFlagsAndRenderersStayAsTheyWere) {
  platform::Camera& camera = MakeCamera(engine);
  const platform::ecs::Entity entity = MakeBox({0, 0, 10}, {0, 0, 0}, {1, 1, 1});
  Frames(1);
  ASSERT_TRUE(Visible(entity));
  // The camera stops being main before the box moves behind it. The flag that remains is the last
  // result kept, not a sign that the box is in view.
  camera.SetMainCamera(false);
  object_->GetTransform().SetPosition({0, 0, -10});
  Frames(2);
  EXPECT_TRUE(Visible(entity));
  EXPECT_TRUE(renderer_->Enabled());
}

TEST_F(CullingTest, RenderersStayOffUntilTheFirstTestFindsTheBoxInView) {
  // No camera is made here, so the box goes untested although it stands where the other tests see
  // it. Its renderer is expected to be off, not left on until a test says otherwise.
  const platform::ecs::Entity entity = MakeBox({0, 0, 10}, {0, 0, 0}, {1, 1, 1});
  Frames(1);
  EXPECT_FALSE(Visible(entity));
  EXPECT_FALSE(renderer_->Enabled());
}

// Whole units are dropped and the remainder keeps the direction of travel: 0.6 * 2 = 1.2 gives
// 0.2, -1.5 gives -0.5 rather than 0.5, and 3.0 gives 0.
TEST(TextureScrollTest, OffsetsScrollAtTheirSpeedAndWrapKeepingTheirSign) {
  struct Case {
    platform::Vec2 speed;
    float seconds;
    platform::Vec2 offset;
  };
  const std::vector<Case> cases{
      {{0.6f, -0.6f}, 2.0f, {0.2f, -0.2f}},
      {{0.25f, 0.0f}, 1.0f, {0.25f, 0.0f}},
      {{-1.5f, 3.0f}, 1.0f, {-0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    platform::Vec2 offset{0.0f};
    const int frames = static_cast<int>(c.seconds * 64.0f);
    for (int frame = 0; frame < frames; ++frame)
      offset = MoveTextureOffsetView::Scrolled(offset, c.speed, 1.0f / 64.0f);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-4f) << c.speed.x;
    EXPECT_NEAR(offset.y, c.offset.y, 1e-4f) << c.speed.y;
    EXPECT_LT(std::abs(offset.x), 1.0f);
    EXPECT_LT(std::abs(offset.y), 1.0f);
  }
}

class MoveTextureOffsetViewTest : public WorldFixture {};

TEST_F(MoveTextureOffsetViewTest, EveryRendererOfTheSharedMaterialScrolls) {
  platform::GameObject& water = MakeObject("Water");
  auto& renderer = water.AddBehaviour<platform::MeshRenderer>();
  auto& other = engine.CreateGameObject("More Water").AddBehaviour<platform::MeshRenderer>();
  auto& view = water.AddBehaviour<MoveTextureOffsetView>();
  MoveTextureData entry;
  entry.name = "_BaseMap";
  entry.moveSpeed = {0.6f, 0.0f};
  view.moveTexturesData = {entry};
  MakeEntity(water);
  ASSERT_EQ(view.Renderer(), &renderer);
  // The movement is read through the other renderer, which proves something only if both hold the
  // same material.
  ASSERT_EQ(renderer.SharedMaterial(), other.SharedMaterial());
  const platform::Vec2 start = renderer.SharedMaterial()->MainTextureOffset();
  Frames(64);
  const float moved = other.SharedMaterial()->MainTextureOffset().x - start.x;
  // The offset may have wrapped below its start: from 0.7 it would end at 0.3, a move of -0.4, and
  // adding 1 before fmod restores 0.6. The tolerance of 0.02 covers about two frames of 0.6 / 64.
  EXPECT_NEAR(std::fmod(moved + 1.0f, 1.0f), 0.6f, 0.02f);
}

class AmbientMotionTest : public WorldFixture {
 protected:
  AmbientMotionTest() { AddList<RotateGraphicSystem, AnimateWindSystem>(ListStage::Late); }
};

// Three seconds are 192 frames, and the trigger comes on the next one, 193. The timer starts
// afresh from there, so the second fire is at 2 * 193 = 386 and not at 385. Half a second gives 32
// + 1 = 33 in the same way.
TEST_F(AmbientMotionTest, WindFiresOnTheFrameAfterItsTimerRunsOut) {
  struct Case {
    float seconds;
    std::vector<int> fires;  // frames, counted from 1
  };
  const std::vector<Case> cases{{3.0f, {193, 386}}, {0.5f, {33, 66, 99}}};
  for (const Case& c : cases) {
    platform::GameObject& tree = MakeObject("Tree");
    auto& animator = tree.AddBehaviour<FakeAnimator>();
    AnimatorRef animatorRef;
    animatorRef.instance = &animator;
    tree.AddBehaviour<AnimatorRefWrapper>().SetValue(animatorRef);
    AnimateWind wind;
    // Equal limits leave a single possible wait, which makes the frames predictable.
    wind.minWindTime = c.seconds;
    wind.maxWindTime = c.seconds;
    tree.AddBehaviour<AnimateWindWrapper>().SetValue(wind);
    MakeEntity(tree);
    std::vector<int> fires;
    for (int frame = 1; frame <= c.fires.back(); ++frame) {
      Frames(1);
      if (animator.triggers[AnimatorHashStrings::Wind_t]) fires.push_back(frame);
      // Cleared by hand so that one fire is not counted again on the following frames.
      animator.triggers[AnimatorHashStrings::Wind_t] = false;
    }
    EXPECT_EQ(fires, c.fires) << c.seconds;
    engine.Destroy(tree);
    Frames(1);
  }
}

TEST_F(AmbientMotionTest, OnlyGraphicsOutOfTheirPoolSpinAboutTheirOwnAxis) {
  auto makeCoin = [&](bool spawned) -> platform::GameObject& {
    platform::GameObject& coin = MakeObject("Coin");
    platform::GameObject& graphic = engine.CreateGameObject("Graphic", coin);
    graphic.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    RotateGraphic spin;
    spin.graphic = &graphic;
    spin.rotateSpeed = 90.0f;
    // The axis has length 2 while the expected turn uses a unit axis, so its length must not
    // change the speed.
    spin.rotateAxis = {0.0f, 0.0f, 2.0f};
    coin.AddBehaviour<RotateGraphicWrapper>().SetValue(spin);
    const platform::ecs::Entity entity = MakeEntity(coin);
    if (spawned) World().GetPool<Spawned>().Add(entity);
    return graphic;
  };
  platform::GameObject& spinning = makeCoin(true);
  platform::GameObject& resting = makeCoin(false);
  Frames(64);
  // Multiplying the turn on the right applies it about the graphic's own, already tilted z axis.
  // 90 degrees per second over 64 frames gives the 90 degrees.
  const platform::Quat expected = platform::EulerToRotation({90.0f, 0.0f, 0.0f}) *
                                  glm::angleAxis(glm::radians(90.0f), platform::Vec3{0.0f, 0.0f, 1.0f});
  // A quaternion and its negative are the same rotation, hence the absolute value. The margin of
  // 1e-4 allows about 1.6 degrees, a little more than one frame's turn of 1.4.
  EXPECT_GT(std::abs(glm::dot(spinning.GetTransform().LocalRotation(), expected)), 1.0f - 1e-4f);
  // The margin is far tighter here, about 0.16 degrees, so even one frame of spin would fail.
  EXPECT_GT(std::abs(glm::dot(resting.GetTransform().LocalRotation(), platform::EulerToRotation({90.0f, 0.0f, 0.0f}))),
            1.0f - 1e-6f);
}

}  // namespace
}  // namespace game::world_test
