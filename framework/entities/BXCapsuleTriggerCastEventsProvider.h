#pragma once

#include "framework/entities/BXTriggerCastEventsProvider.h"
#include "platform/core/MathTypes.h"

namespace brevix {

// Queries a capsule between the object's transform applied to the two
// authored points, with the authored radius (never scaled).
class BXCapsuleTriggerCastEventsProvider final : public BXTriggerCastEventsProvider {
 public:
  [[nodiscard]] platform::Vec3 Point1() const { return point1; }
  void SetPoint1(platform::Vec3 value) { point1 = value; }
  [[nodiscard]] platform::Vec3 Point2() const { return point2; }
  void SetPoint2(platform::Vec3 value) { point2 = value; }
  [[nodiscard]] float Radius() const { return radius; }

 protected:
  void CheckColliders() override;

 private:
  platform::Vec3 point1{0.0f};
  platform::Vec3 point2{0.0f, 4.0f, 0.0f};
  float radius = 2.0f;

  static const platform::Registered registration_;
};

}  // namespace brevix
