#pragma once

#include <cstddef>
#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Frustum.h"
#include "platform/render/InstanceRegistry.h"

namespace platform {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// Looks along its object's +z with +y up. Its matrices follow the usual GL
// forms: the world-to-camera matrix turns the left-handed world into a
// right-handed camera space looking down -z (it flips z), and the projection
// maps that space into the clip cube [-1, 1]^3. Their product is what the
// frustum planes and every screen conversion use.
//
// Screen points are pixels of the engine's screen, origin bottom-left; a
// screen point's z is the distance in front of the camera in world units.
class Camera : public Behaviour {
 public:
  // The first active and enabled camera marked as main, or none.
  [[nodiscard]] static Camera* Main();
  // Every camera that exists, enabled or not.
  [[nodiscard]] static std::span<Camera* const> All();

  [[nodiscard]] bool IsMainCamera() const { return mainCamera_; }
  void SetMainCamera(bool main) { mainCamera_ = main; }
  [[nodiscard]] bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Vertical field of view in degrees (perspective).
  [[nodiscard]] float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Half the view's height in world units (orthographic).
  [[nodiscard]] float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  [[nodiscard]] float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  [[nodiscard]] float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  [[nodiscard]] Vec4 BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Vec4 color) { backgroundColor_ = color; }

  // Width over height of the engine's screen.
  [[nodiscard]] float Aspect() const;
  [[nodiscard]] Vec2 PixelSize() const;

  [[nodiscard]] Mat4 ProjectionMatrix() const;
  [[nodiscard]] Mat4 WorldToCameraMatrix() const;
  [[nodiscard]] Mat4 CameraToWorldMatrix() const;
  // ProjectionMatrix() * WorldToCameraMatrix().
  [[nodiscard]] Mat4 ClipFromWorldMatrix() const;
  [[nodiscard]] platform::FrustumPlanes GetFrustumPlanes() const;

  [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
  [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
  [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;

 private:
  bool mainCamera_ = false;
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Vec4 backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};

  InstanceRegistry<Camera> registered_{*this};

  static const Registered registration_;
};

}  // namespace platform
