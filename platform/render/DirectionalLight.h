#pragma once

#include <cstddef>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/render/InstanceRegistry.h"

namespace platform {

// Sunlight shining along its object's +z, with the ambient light of the whole
// scene. One is used at a time per engine: its oldest active and enabled one.
class DirectionalLight : public Behaviour {
 public:
  [[nodiscard]] static DirectionalLight* Current(const Engine& engine);

  [[nodiscard]] Vec3 Color() const { return color_; }
  void SetColor(Vec3 color) { color_ = color; }
  [[nodiscard]] float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  [[nodiscard]] Vec3 AmbientColor() const { return ambientColor_; }
  void SetAmbientColor(Vec3 color) { ambientColor_ = color; }
  // The direction the light travels, in world space.
  [[nodiscard]] Vec3 Direction() const;

 private:
  Vec3 color_{1.0f, 0.96f, 0.9f};
  float intensity_ = 0.75f;
  Vec3 ambientColor_{0.4f, 0.42f, 0.48f};

  InstanceRegistry<DirectionalLight> registered_{*this};

  static const Registered registration_;
};

// What is drawn when no light exists.
struct LightingDefaults {
  static constexpr Vec3 kDirection{0.3f, -0.8f, 0.5f};
  static constexpr Vec3 kColor{1.0f, 0.96f, 0.9f};
  static constexpr float kIntensity = 0.75f;
  static constexpr Vec3 kAmbient{0.4f, 0.42f, 0.48f};
};

}  // namespace platform
