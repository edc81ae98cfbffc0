#pragma once

#include "framework/entities/BXTriggerCastEventsProvider.h"
#include "platform/core/MathTypes.h"

namespace brevix {

// Queries a sphere at the object's transform applied to the authored centre,
// with the authored radius (never scaled).
class BXSphereTriggerCastEventsProvider final : public BXTriggerCastEventsProvider {
 public:
  [[nodiscard]] platform::Vec3 Center() const { return center; }
  void SetCenter(platform::Vec3 value) { center = value; }
  [[nodiscard]] float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }

 protected:
  void CheckColliders() override;

 private:
  platform::Vec3 center{0.0f};
  float radius = 2.0f;

  static const platform::Registered registration_;
};

}  // namespace brevix
