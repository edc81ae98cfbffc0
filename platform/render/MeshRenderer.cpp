/*
 * Keeps a renderer's authored values and the shared material they lead to, and computes its box in
 * the world. The material is looked up in the library on first request and then kept until the
 * description is replaced or another material is set.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshData.h"

namespace platform {

const Registered MeshRenderer::registration_ = Reflect<MeshRenderer>("MeshRenderer")
                                                   .Base<Behaviour>()
                                                   .Field("shape", &MeshRenderer::shape_)
                                                   .Field("color", &MeshRenderer::color_)
                                                   .Field("texture", &MeshRenderer::texture_)
                                                   .Field("textureOffset", &MeshRenderer::textureOffset_)
                                                   .Field("textureScale", &MeshRenderer::textureScale_)
                                                   .Field("castsBlobShadow", &MeshRenderer::castsBlobShadow_)
                                                   .Register();

std::span<MeshRenderer* const> MeshRenderer::All() { return InstanceRegistry<MeshRenderer>::All(); }

MaterialDescription MeshRenderer::Description() const { return {color_, texture_, textureOffset_, textureScale_}; }

void MeshRenderer::SetDescription(const MaterialDescription& description) {
  color_ = description.color;
  texture_ = description.texture;
  textureOffset_ = description.textureOffset;
  textureScale_ = description.textureScale;
  // Letting go of the material makes the next SharedMaterial call look up the new values. It also
  // discards one given through SetSharedMaterial.
  material_.reset();
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() {
  if (!material_) material_ = MaterialLibrary::Shared().Get(Description());
  return material_;
}

// The authored fields stay as they were, so Description can differ from the material in use.
// Passing null brings back the lookup by description.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

Bounds MeshRenderer::WorldBounds() const {
  const MeshData& mesh = ShapeMesh(shape_);
  const Bounds local = Bounds::FromMinMax(mesh.boundsMin, mesh.boundsMax);
  if (!HasOwner()) return local;
  // This boxes the turned local box rather than the vertices, so the result can be larger than the
  // shape but does not cut it off.
  return local.Transformed(GetTransform().LocalToWorldMatrix());
}

}  // namespace platform
