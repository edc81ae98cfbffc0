/*
 * Builds a camera's matrices from its transform and lens settings, and converts points between
 * world and screen. Nothing is cached: each call reads the current pose, settings and screen size,
 * so a change shows at once but repeated calls repeat the work, including a matrix inverse. World
 * to screen goes through the combined clip matrix, while screen to world undoes the projection by
 * hand in camera space and then applies the camera's pose. Both directions must agree on the
 * flipped z and on depth being a distance in front of the camera.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
// Negates z and is its own inverse, so the same matrix serves both directions between the object's
// +z and the camera's -z.
constexpr Mat4 kFlipZ{1.0f, 0.0f, 0.0f,  0.0f,  //
                      0.0f, 1.0f, 0.0f,  0.0f,  //
                      0.0f, 0.0f, -1.0f, 0.0f,  //
                      0.0f, 0.0f, 0.0f,  1.0f};
}  // namespace

const Registered Camera::registration_ = Reflect<Camera>("Camera")
                                             .Base<Behaviour>()
                                             .Field("mainCamera", &Camera::mainCamera_)
                                             .Field("orthographic", &Camera::orthographic_)
                                             .Field("fieldOfView", &Camera::fieldOfView_)
                                             .Field("orthographicSize", &Camera::orthographicSize_)
                                             .Field("nearClipPlane", &Camera::nearClipPlane_)
                                             .Field("farClipPlane", &Camera::farClipPlane_)
                                             .Field("backgroundColor", &Camera::backgroundColor_)
                                             .Register();

Camera* Camera::Main() {
  return InstanceRegistry<Camera>::Oldest(
      [](const Camera& camera) { return camera.mainCamera_ && camera.IsActiveAndEnabled(); });
}

std::span<Camera* const> Camera::All() { return InstanceRegistry<Camera>::All(); }

Vec2 Camera::PixelSize() const {
  if (HasOwner()) {
    const ScreenState& screen = GetGameObject().GetEngine().Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
  }
  // Without an owner there is no engine to ask, so a fixed portrait size stands in and Aspect
  // gives 0.5625.
  return {540.0f, 960.0f};
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  // A screen without height would divide by zero; it counts as square instead.
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic_) {
    const float halfHeight = orthographicSize_;
    // The size sets the height and the width follows: size 5 at aspect 0.5 shows 10 units by 5.
    const float halfWidth = halfHeight * aspect;
    return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_, farClipPlane_);
  }
  return glm::perspectiveRH_NO(glm::radians(fieldOfView_), aspect, nearClipPlane_, farClipPlane_);
}

Mat4 Camera::CameraToWorldMatrix() const {
  if (!HasOwner()) return kFlipZ;
  const Transform& transform = GetTransform();
  // Scale of the camera's object does not stretch what it sees.
  const Mat4 pose = glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
  // The flip stands on the right so that it acts first, on camera-space points, before the pose
  // turns and moves them.
  return pose * kFlipZ;
}

Mat4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

Mat4 Camera::ClipFromWorldMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

FrustumPlanes Camera::GetFrustumPlanes() const { return CalculateFrustumPlanes(ClipFromWorldMatrix()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec4 clip = ClipFromWorldMatrix() * Vec4(world, 1.0f);
  const Vec3 inCamera = Vec3(WorldToCameraMatrix() * Vec4(world, 1.0f));
  // A perspective w is 0 for points level with the camera, where the division has no answer; the
  // tiny value keeps it from dividing by zero.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vec2 ndc = Vec2(clip) / w;
  const Vec2 size = PixelSize();
  // Depth comes from camera space, not from clip z, which is not linear in perspective. It is
  // negative for points behind the camera.
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, -inCamera.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 size = PixelSize();
  // Maps pixels to -1..1: on a screen 540 wide, x = 405 gives 0.5.
  const Vec2 ndc{screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f};
  Vec3 inCamera;
  if (orthographic_) {
    const float halfHeight = orthographicSize_;
    inCamera = {ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, -screen.z};
  } else {
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // The visible half height grows with distance: at 90 degrees the tangent is 1, so 10 units
    // away it is 10.
    inCamera = {ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z, -screen.z};
  }
  return Vec3(CameraToWorldMatrix() * Vec4(inCamera, 1.0f));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane_});
  // A second point one unit deeper gives the direction in both projections: rays spread out in
  // perspective and run parallel in orthographic.
  const Vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane_ + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace platform
