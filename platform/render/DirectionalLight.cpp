#include "platform/render/DirectionalLight.h"

#include "platform/core/GameObject.h"

namespace platform {

const Registered DirectionalLight::registration_ = Reflect<DirectionalLight>("DirectionalLight")
                                                       .Base<Behaviour>()
                                                       .Field("color", &DirectionalLight::color_)
                                                       .Field("intensity", &DirectionalLight::intensity_)
                                                       .Field("ambientColor", &DirectionalLight::ambientColor_)
                                                       .Register();

DirectionalLight* DirectionalLight::Current() {
  return InstanceRegistry<DirectionalLight>::Oldest(
      [](const DirectionalLight& light) { return light.IsActiveAndEnabled(); });
}

Vec3 DirectionalLight::Direction() const { return HasOwner() ? GetTransform().Forward() : kForward; }

}  // namespace platform
