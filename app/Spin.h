#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

namespace app {

// Turns its object about a local axis at a steady rate; the demo scene's
// slider sets the rate.
class Spin : public platform::Behaviour {
 public:
  [[nodiscard]] float DegreesPerSecond() const { return degreesPerSecond_; }
  void SetDegreesPerSecond(float rate) { degreesPerSecond_ = rate; }
  void SetAxis(platform::Vec3 axis) { axis_ = axis; }

 protected:
  void OnUpdate() override;

 private:
  float degreesPerSecond_ = 45.0f;
  platform::Vec3 axis_{0.0f, 1.0f, 0.0f};

  static const platform::Registered registration_;
};

}  // namespace app
