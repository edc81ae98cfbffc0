/*
 * Turns an object on each update by an angle scaled with the frame time, so the rate does not
 * depend on the frame rate.
 */
#include "app/Spin.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace app {

const platform::Registered Spin::registration_ = platform::Reflect<Spin>("Spin")
                                                     .Base<platform::Behaviour>()
                                                     .Field("degreesPerSecond", &Spin::degreesPerSecond_)
                                                     .Field("axis", &Spin::axis_)
                                                     .Register();

void Spin::OnUpdate() {
  platform::Transform& transform = GetTransform();
  // At 45 degrees a second, a frame of 1/60 s turns 0.75 degrees.
  const float step = glm::radians(degreesPerSecond_ * GetGameObject().GetEngine().GetTime().DeltaTime());
  // Multiplying on the right makes the axis a local one. It must not be zero, as normalize divides
  // by its length.
  transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(step, glm::normalize(axis_)));
}

}  // namespace app
