#pragma once

#include <span>

#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"

namespace brevix::BXExtensions {

// The distance between two points, height ignored.
[[nodiscard]] float DistanceXZ(platform::Vec3 a, platform::Vec3 b);
// The mean of the points; an empty list gives not-a-number components.
[[nodiscard]] platform::Vec3 GetCenterPoint(std::span<const platform::Vec3> positions);
// The mean of the transforms' world positions.
[[nodiscard]] platform::Vec3 GetCenterPoint(std::span<const platform::Transform* const> transforms);
// Turns the transform about the vertical axis only, to face the target; a
// target straight above or below leaves the rotation as it is.
void LookAtY(platform::Transform& transform, platform::Vec3 target);

}  // namespace brevix::BXExtensions
