/*
 * Maps shader property names to process-wide ids, stores texture placements by id and shares
 * materials between equal descriptions. The library holds weak references, so whoever keeps the
 * shared pointer decides how long a material lives; dead entries are dropped on the next miss or
 * count. Neither the id table nor the library takes a lock.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {
struct PropertyIds {
  std::unordered_map<std::string, int> byName;
  int next = 1;
};

PropertyIds& Ids() {
  static PropertyIds ids = [] {
    PropertyIds made;
    // Both names get id 1 and the counter moves on once, so the next new name gets 2.
    made.byName.emplace(std::string(Material::kMainTexture), made.next);
    made.byName.emplace("_MainTex", made.next);
    ++made.next;
    return made;
  }();
  return ids;
}
}  // namespace

Material::Material(MaterialDescription description)
    : color_(description.color), texture_(std::move(description.texture)) {
  TexturePlacement& main = Placement(MainTextureId());
  main.offset = description.textureOffset;
  main.scale = description.textureScale;
}

int Material::PropertyToId(std::string_view name) {
  PropertyIds& ids = Ids();
  const auto [entry, added] = ids.byName.try_emplace(std::string(name), ids.next);
  // A name that is already known must not use up a number.
  if (added) ++ids.next;
  return entry->second;
}

int Material::MainTextureId() {
  static const int id = PropertyToId(kMainTexture);
  return id;
}

Material::TexturePlacement& Material::Placement(int propertyId) {
  for (TexturePlacement& placement : placements_) {
    if (placement.propertyId == propertyId) return placement;
  }
  // Growing the vector can move its elements, so a returned reference is good only until the next
  // placement is added.
  return placements_.emplace_back(TexturePlacement{propertyId});
}

const Material::TexturePlacement* Material::FindPlacement(int propertyId) const {
  for (const TexturePlacement& placement : placements_) {
    if (placement.propertyId == propertyId) return &placement;
  }
  return nullptr;
}

Vec2 Material::TextureOffset(int propertyId) const {
  const TexturePlacement* placement = FindPlacement(propertyId);
  // Reading creates no entry: an id that was never set reads as offset 0, and as scale 1 in
  // TextureScale.
  return placement != nullptr ? placement->offset : Vec2(0.0f);
}

void Material::SetTextureOffset(int propertyId, Vec2 offset) { Placement(propertyId).offset = offset; }

Vec2 Material::TextureScale(int propertyId) const {
  const TexturePlacement* placement = FindPlacement(propertyId);
  return placement != nullptr ? placement->scale : Vec2(1.0f);
}

void Material::SetTextureScale(int propertyId, Vec2 scale) { Placement(propertyId).scale = scale; }

MaterialLibrary& MaterialLibrary::Shared() {
  static MaterialLibrary library;
  return library;
}

std::shared_ptr<Material> MaterialLibrary::Get(const MaterialDescription& description) {
  // Entries keep the description first asked for, so recolouring a material later does not change
  // which request finds it.
  for (const Entry& entry : entries_) {
    if (entry.description == description) {
      if (auto material = entry.material.lock()) return material;
    }
  }
  // This also clears an expired match before its replacement goes in, so a description has one
  // entry at most.
  Prune();
  auto material = std::make_shared<Material>(description);
  entries_.push_back({description, material});
  return material;
}

std::size_t MaterialLibrary::LiveCount() {
  Prune();
  return entries_.size();
}

void MaterialLibrary::Prune() {
  std::erase_if(entries_, [](const Entry& entry) { return entry.material.expired(); });
}

}  // namespace platform
