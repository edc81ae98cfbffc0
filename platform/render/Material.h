#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace platform {

// What a material needs to be told apart from another: renderers with equal
// descriptions share one material, so they are drawn together and a change
// to it (a scrolling texture offset) shows on all of them.
struct MaterialDescription {
  Vec4 color{1.0f};
  // A PNG file relative to the assets folder; empty for a flat colour.
  std::string texture;
  Vec2 textureOffset{0.0f};
  Vec2 textureScale{1.0f};

  friend bool operator==(const MaterialDescription&, const MaterialDescription&) = default;
};

// A flat colour, optionally multiplied by a texture. Texture placement is
// kept per texture property so that scrolling code can address it by id;
// the renderer reads the main texture's placement, named "_BaseMap" (also
// reachable as "_MainTex").
class Material {
 public:
  explicit Material(MaterialDescription description = {});

  static constexpr std::string_view kMainTexture = "_BaseMap";
  // A stable id for a shader property name, the same for every call in the process.
  [[nodiscard]] static int PropertyToId(std::string_view name);
  [[nodiscard]] static int MainTextureId();

  [[nodiscard]] Vec4 Color() const { return color_; }
  void SetColor(Vec4 color) { color_ = color; }
  [[nodiscard]] const std::string& Texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }

  [[nodiscard]] Vec2 TextureOffset(int propertyId) const;
  void SetTextureOffset(int propertyId, Vec2 offset);
  [[nodiscard]] Vec2 TextureScale(int propertyId) const;
  void SetTextureScale(int propertyId, Vec2 scale);
  [[nodiscard]] Vec2 MainTextureOffset() const { return TextureOffset(MainTextureId()); }
  [[nodiscard]] Vec2 MainTextureScale() const { return TextureScale(MainTextureId()); }

  [[nodiscard]] bool IsTransparent() const { return color_.a < 1.0f; }

 private:
  struct TexturePlacement {
    int propertyId;
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
  };
  TexturePlacement& Placement(int propertyId);
  [[nodiscard]] const TexturePlacement* FindPlacement(int propertyId) const;

  Vec4 color_;
  std::string texture_;
  std::vector<TexturePlacement> placements_;
};

// Hands out one shared material per description for as long as anything
// holds it; the process-wide instance is what mesh renderers use.
class MaterialLibrary {
 public:
  static MaterialLibrary& Shared();

  [[nodiscard]] std::shared_ptr<Material> Get(const MaterialDescription& description);
  // Materials still held by someone.
  [[nodiscard]] std::size_t LiveCount();

 private:
  struct Entry {
    MaterialDescription description;
    std::weak_ptr<Material> material;
  };
  void Prune();

  std::vector<Entry> entries_;
};

}  // namespace platform
