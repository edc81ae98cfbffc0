#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Frustum.h"
#include "platform/render/InstanceRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"

namespace platform {

// Draws one built-in shape with a material at its object's transform while
// it is enabled and its object is active. Renderers whose authored material
// values are equal share one material (and one draw call per shape).
class MeshRenderer : public Behaviour {
 public:
  [[nodiscard]] MeshShape Shape() const { return shape_; }
  void SetShape(MeshShape shape) { shape_ = shape; }
  [[nodiscard]] bool CastsBlobShadow() const { return castsBlobShadow_; }
  void SetCastsBlobShadow(bool casts) { castsBlobShadow_ = casts; }

  // The authored material values; they choose the shared material the first
  // time it is asked for, unless one was set.
  [[nodiscard]] MaterialDescription Description() const;
  void SetDescription(const MaterialDescription& description);

  // The material shared with every renderer of the same description.
  [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // The shape's box through the object's transform, in world space.
  [[nodiscard]] Bounds WorldBounds() const;

  // Every renderer that exists, enabled or not, in creation order of their slots.
  [[nodiscard]] static std::span<MeshRenderer* const> All();

 private:
  MeshShape shape_ = MeshShape::Box;
  Vec4 color_{1.0f};
  std::string texture_;
  Vec2 textureOffset_{0.0f};
  Vec2 textureScale_{1.0f};
  bool castsBlobShadow_ = false;

  std::shared_ptr<Material> material_;
  InstanceRegistry<MeshRenderer> registered_{*this};

  static const Registered registration_;
};

}  // namespace platform
