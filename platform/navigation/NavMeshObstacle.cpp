/*
 * Turns an obstacle's local shape into the world-space footprint that is cut from the navigation
 * mesh. Enabling and disabling add it to and remove it from the engine's NavigationWorld, which
 * calls Footprint at each carving pass and compares the result with the last one. Setters and
 * transform changes therefore need no notification.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <cmath>

#include "platform/assets/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform::navigation {

namespace {
const Registered kShapeNames =
    EnumNames::Instance().Register<ObstacleShape>({{"Cylinder", ObstacleShape::Cylinder}, {"Box", ObstacleShape::Box}});
}  // namespace

std::string_view ToString(ObstacleShape shape) { return shape == ObstacleShape::Box ? "Box" : "Cylinder"; }

const Registered NavMeshObstacle::registration_ = Reflect<NavMeshObstacle>("NavMeshObstacle")
                                                      .Base<Behaviour>()
                                                      .Field("shape", &NavMeshObstacle::shape_)
                                                      .Field("center", &NavMeshObstacle::center_)
                                                      .Field("size", &NavMeshObstacle::size_)
                                                      .Field("radius", &NavMeshObstacle::radius_)
                                                      .Field("height", &NavMeshObstacle::height_)
                                                      .Register();

ObstacleFootprint NavMeshObstacle::Footprint(const NavigationSettings& settings) const {
  const Transform& transform = GetTransform();
  const Vec3 scale = glm::abs(transform.LossyScale());
  const Vec3 center = transform.TransformPoint(center_);
  ObstacleFootprint footprint;
  footprint.shape = shape_;
  if (shape_ == ObstacleShape::Box) {
    const Vec3 forward = transform.Forward();
    // The angle is measured from +z towards +x: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives
    // a quarter turn. Pitch and roll are not carried over.
    footprint.yawRadians = std::atan2(forward.x, forward.z);
    const Vec3 half = glm::abs(size_) * scale * 0.5f;
    // Half the climb is added here and the centre drops by the same half, so the top stays put and
    // the bottom sinks by the full climb. With height 2 and climb 0.4 the box spans 1.4 below to
    // 1.0 above the original centre.
    footprint.halfExtents =
        Vec3(half.x + settings.agentRadius, half.y + settings.agentMaxClimb * 0.5f, half.z + settings.agentRadius);
    footprint.center = center - Vec3(0.0f, settings.agentMaxClimb * 0.5f, 0.0f);
  } else {
    const float height = std::abs(height_) * scale.y;
    // The cylinder stays round under uneven scale by taking the wider axis: radius 0.5 with scales
    // 2 and 1 and an agent radius of 0.4 gives 1.4.
    footprint.radius = std::abs(radius_) * std::max(scale.x, scale.z) + settings.agentRadius;
    footprint.height = height + settings.agentMaxClimb;
    footprint.center = center - Vec3(0.0f, height * 0.5f + settings.agentMaxClimb, 0.0f);
  }
  return footprint;
}

void NavMeshObstacle::OnEnable() {
  if (NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine())) world->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (NavigationWorld* world = NavigationWorld::Find(GetGameObject().GetEngine())) world->RemoveObstacle(*this);
}

}  // namespace platform::navigation
