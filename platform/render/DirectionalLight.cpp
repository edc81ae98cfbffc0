/*
 * Exposes the light's colours and intensity to reflection by name, picks the light an engine uses
 * and gives its direction. Both answers are worked out on each call, so neither can go stale when
 * objects are switched off or turned.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/GameObject.h"

namespace platform {

const Registered DirectionalLight::registration_ = Reflect<DirectionalLight>("DirectionalLight")
                                                       .Base<Behaviour>()
                                                       .Field("color", &DirectionalLight::color_)
                                                       .Field("intensity", &DirectionalLight::intensity_)
                                                       .Field("ambientColor", &DirectionalLight::ambientColor_)
                                                       .Register();

DirectionalLight* DirectionalLight::Current(const Engine& engine) {
  return InstanceRegistry<DirectionalLight>::Oldest([&engine](const DirectionalLight& light) {
    // The registry spans the whole process, so lights that belong to other engines are filtered
    // out here.
    return light.IsActiveAndEnabled() && &light.GetGameObject().GetEngine() == &engine;
  });
}

Vec3 DirectionalLight::Direction() const { return HasOwner() ? GetTransform().Forward() : kForward; }

}  // namespace platform
