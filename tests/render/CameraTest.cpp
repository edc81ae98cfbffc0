/*
 * Checks the camera's projection, its frustum planes and the choice of the main camera on a
 * headless engine, and the bounding box transform on its own. Each camera test builds its cameras
 * through the fixture, then compares screen points with values worked out from the field of view
 * and the 540 x 960 screen. Screen points carry the distance ahead of the camera in z, which is
 * what lets them be turned back into world points. Frustum planes face inwards, and the box test
 * builds on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// A camera on a 540 x 960 screen; headless, no window.
class CameraTest : public ::testing::Test {
 protected:
  // Each call creates a further object, so the order of calls is the age order that the main
  // camera test relies on. The rotation is in degrees.
  Camera& MakeCamera(Vec3 position = Vec3(0.0f), Vec3 euler = Vec3(0.0f), bool main = true) {
    GameObject& object = engine_.CreateGameObject("Camera");
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(euler);
    Camera& camera = object.AddBehaviour<Camera>();
    camera.SetMainCamera(main);
    return camera;
  }

  Engine engine_;
};

TEST_F(CameraTest, ProjectsTheLeftHandedWorldOntoTheScreen) {
  Camera& camera = MakeCamera();
  camera.SetFieldOfView(60.0f);
  // The field of view is vertical, so half of it gives the visible half height at depth 10: 10 *
  // tan(30°), about 5.77. The half width follows from the aspect, about 3.25.
  const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
  const float halfWidth = halfHeight * 540.0f / 960.0f;

  // +z is ahead, +x right, +y up; screen y grows upwards from the bottom.
  const Vec3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  // z is the distance ahead in world units, not a depth value between 0 and 1.
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // Halfway from the centre to the right edge: 270 + 0.5 * 270 = 405.
  const Vec3 right = camera.WorldToScreenPoint({halfWidth * 0.5f, 0.0f, 10.0f});
  EXPECT_NEAR(right.x, 405.0f, 1e-2f);
  const Vec3 top = camera.WorldToScreenPoint({0.0f, halfHeight, 10.0f});
  EXPECT_NEAR(top.y, 960.0f, 1e-2f);
}

TEST_F(CameraTest, TurningTheCameraByYawNinetyLooksAlongPlusX) {
  Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
  const Vec3 ahead = camera.WorldToScreenPoint({10.0f, 0.0f, 0.0f});
  EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // With +x ahead, -z is on the right.
  EXPECT_GT(camera.WorldToScreenPoint({10.0f, 0.0f, -2.0f}).x, 270.0f);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
  Camera& camera = MakeCamera({1.0f, 2.0f, -3.0f}, {20.0f, 30.0f, 0.0f});
  const Vec3 world{2.0f, 1.0f, 6.0f};
  const Vec3 screen = camera.WorldToScreenPoint(world);
  // The z from the forward projection goes back in unchanged; x and y alone would fix only a line,
  // not a point.
  const Vec3 back = camera.ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);

  const Ray ray = camera.ScreenPointToRay(Vec2(screen));
  const Vec3 towards = glm::normalize(world - ray.origin);
  // The dot product of two unit vectors is 1 only when they point the same way. Measuring from the
  // ray's own origin keeps the check independent of where along the line the ray starts.
  EXPECT_NEAR(glm::dot(towards, ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera& camera = MakeCamera();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(4.0f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 4.0f, 50.0f}).y, 960.0f, 1e-2f);
  // The same height at a tenth of the depth lands on the same row, since an orthographic view has
  // no perspective.
  EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 4.0f, 5.0f}).y, 960.0f, 1e-2f);
  // The half width is 4 * 540 / 960 = 2.25 units, which reaches the right edge of the screen.
  EXPECT_NEAR(camera.WorldToScreenPoint({4.0f * 540.0f / 960.0f, 0.0f, 5.0f}).x, 540.0f, 1e-2f);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  Camera& camera = MakeCamera();
  EXPECT_NEAR(camera.Aspect(), 540.0f / 960.0f, 1e-6f);
  // The screen changes after the camera was made, so a ratio stored at creation would fail here.
  engine_.Screen().width = 960;
  engine_.Screen().height = 540;
  EXPECT_NEAR(camera.Aspect(), 960.0f / 540.0f, 1e-6f);
}

TEST_F(CameraTest, FrustumPlanesComeLeftRightBottomTopNearFar) {
  Camera& camera = MakeCamera();
  camera.SetNearClipPlane(1.0f);
  camera.SetFarClipPlane(100.0f);
  // The view matrix is applied first, then the projection, so the planes come out in world space.
  const FrustumPlanes planes = CalculateFrustumPlanes(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  EXPECT_EQ(planes[0].normal, camera.GetFrustumPlanes()[0].normal);

  struct Outside {
    Vec3 point;
    std::size_t plane;
  };
  // Each point lies outside exactly one plane. At depth 10 the view reaches only about 3.25
  // sideways and 5.77 up, so 50 is well outside; the last two points sit on the axis, before the
  // near plane at 1 and beyond the far plane at 100.
  const Outside cases[] = {
      {{-50.0f, 0.0f, 10.0f}, 0}, {{50.0f, 0.0f, 10.0f}, 1}, {{0.0f, -50.0f, 10.0f}, 2},
      {{0.0f, 50.0f, 10.0f}, 3},  {{0.0f, 0.0f, 0.5f}, 4},   {{0.0f, 0.0f, 150.0f}, 5},
  };
  for (const Outside& outside : cases) {
    for (std::size_t i = 0; i < planes.size(); ++i) {
      // Normals point into the view, so a negative distance means outside.
      const bool behind = planes[i].SignedDistance(outside.point) < 0.0f;
      EXPECT_EQ(behind, i == outside.plane) << "plane " << i << " for point " << outside.plane;
    }
  }
  for (const Plane& plane : planes) {
    EXPECT_GT(plane.SignedDistance({0.0f, 0.0f, 10.0f}), 0.0f);
    // Unit normals make the signed distances true world lengths.
    EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f);
  }
  // The near plane lies 1 unit ahead, the far plane 100.
  EXPECT_NEAR(planes[4].SignedDistance({0.0f, 0.0f, 1.0f}), 0.0f, 1e-4f);
  EXPECT_NEAR(planes[5].SignedDistance({0.0f, 0.0f, 100.0f}), 0.0f, 1e-2f);
}

TEST_F(CameraTest, BoxTestKeepsBoxesThatCrossThePlanes) {
  Camera& camera = MakeCamera();
  const FrustumPlanes planes = camera.GetFrustumPlanes();
  EXPECT_TRUE(TestPlanesAabb(planes, {{0.0f, 0.0f, 10.0f}, Vec3(1.0f)}));
  EXPECT_FALSE(TestPlanesAabb(planes, {{0.0f, 0.0f, -10.0f}, Vec3(1.0f)}));
  // The centre lies outside the left plane, one corner inside.
  const float edge = 10.0f * std::tan(glm::radians(30.0f)) * 540.0f / 960.0f;
  // The box has half size 1, so its right side reaches 0.5 past the edge into the view. In the
  // next case the right side still lies 2 units outside at the centre's depth.
  EXPECT_TRUE(TestPlanesAabb(planes, {{-edge - 0.5f, 0.0f, 10.0f}, Vec3(1.0f)}));
  EXPECT_FALSE(TestPlanesAabb(planes, {{-edge - 3.0f, 0.0f, 10.0f}, Vec3(1.0f)}));
}

TEST_F(CameraTest, MainCameraIsTheOldestActiveOneMarkedMain) {
  // The lookup is static while the engine belongs to the fixture, so no camera of an earlier test
  // may still be found here.
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& side = MakeCamera({}, {}, false);
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = MakeCamera();
  Camera& second = MakeCamera();
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  // Disabling the behaviour is enough to pass the role on; below, deactivating the whole object
  // does the same.
  EXPECT_EQ(Camera::Main(), &second);
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // This is the oldest camera of all, but it was passed over until it was marked.
  side.SetMainCamera(true);
  EXPECT_EQ(Camera::Main(), &side);
}

TEST_F(CameraTest, ScaleOfTheCameraObjectDoesNotStretchTheView) {
  Camera& camera = MakeCamera();
  const Vec3 before = camera.WorldToScreenPoint({1.0f, 1.0f, 10.0f});
  // An uneven scale would distort the picture if the view matrix were simply the inverse of the
  // object's full matrix.
  camera.GetTransform().SetLocalScale(Vec3(3.0f, 0.5f, 2.0f));
  const Vec3 after = camera.WorldToScreenPoint({1.0f, 1.0f, 10.0f});
  EXPECT_NEAR(glm::distance(before, after), 0.0f, 1e-4f);
}

TEST(Bounds, TransformedBoxEnclosesTheRotatedCorners) {
  const Bounds unit{Vec3(0.0f), Vec3(0.5f)};
  const Mat4 turned = glm::rotate(Mat4(1.0f), glm::radians(45.0f), Vec3(0, 1, 0));
  const Bounds rotated = unit.Transformed(glm::translate(Mat4(1.0f), Vec3(1, 2, 3)) * turned);
  EXPECT_NEAR(rotated.center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(rotated.center.z, 3.0f, 1e-5f);
  // A half size of 0.5 turned by 45 degrees about y reaches 0.5 * cos 45° + 0.5 * sin 45° = 0.707
  // along x, which is the square root of 0.5. The y extent is untouched by that turn.
  EXPECT_NEAR(rotated.extents.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(rotated.extents.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace platform
