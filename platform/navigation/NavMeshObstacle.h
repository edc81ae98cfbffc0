#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/navigation/INavObstacle.h"

namespace platform::navigation {

struct NavigationSettings;

enum class ObstacleShape : std::int32_t { Cylinder, Box };

[[nodiscard]] std::string_view ToString(ObstacleShape shape);

// Where an obstacle stands in the world, ready for the tile cache: grown by
// the agent's radius (so a walker's body stays out, not only its centre) and
// reaching down by the agent's climb (so it cuts the floor it stands on).
struct ObstacleFootprint {
  ObstacleShape shape = ObstacleShape::Cylinder;
  Vec3 center{0.0f};        // box: centre; cylinder: centre of its base
  Vec3 halfExtents{0.0f};   // box only
  float yawRadians = 0.0f;  // box only
  float radius = 0.0f;      // cylinder only
  float height = 0.0f;      // cylinder only

  friend bool operator==(const ObstacleFootprint&, const ObstacleFootprint&) = default;
};

// A cylinder or box cut out of the navigation mesh while the behaviour is
// active and enabled. Changes are carved once a frame, at Stage::Navigation;
// an agent the new hole covers is pushed to the nearest free point there. The
// shape follows the object's position, yaw and scale, and a moved obstacle is
// carved again at its new place.
class NavMeshObstacle final : public Behaviour, public INavObstacle {
 public:
  [[nodiscard]] bool IsObstacleEnabled() const override { return Enabled(); }
  void SetObstacleEnabled(bool enabled) override { SetEnabled(enabled); }

  [[nodiscard]] ObstacleShape Shape() const { return shape_; }
  void SetShape(ObstacleShape shape) { shape_ = shape; }
  // In the object's local space: the shape's centre, a box's size, a cylinder's radius and height.
  [[nodiscard]] Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }
  [[nodiscard]] Vec3 Size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }
  [[nodiscard]] float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  [[nodiscard]] float Height() const { return height_; }
  void SetHeight(float height) { height_ = height; }

  [[nodiscard]] ObstacleFootprint Footprint(const NavigationSettings& settings) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ObstacleShape shape_ = ObstacleShape::Cylinder;
  Vec3 center_{0.0f, 1.0f, 0.0f};
  Vec3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;

  static const Registered registration_;
};

}  // namespace platform::navigation
