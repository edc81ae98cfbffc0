/*
 * Registers the authored fields of a scrolling texture and resolves its property name to a shader
 * id on demand.
 */
#include "game/world/visuals/MoveTextureData.h"

#include "platform/render/Material.h"

namespace game {

const platform::Registered MoveTextureData::registration_ = platform::Reflect<MoveTextureData>("MoveTextureData")
                                                                .Field("name", &MoveTextureData::name)
                                                                .Field("moveSpeed", &MoveTextureData::moveSpeed)
                                                                .Register();

int MoveTextureData::TexturePropertyID() {
  // The id stays as first looked up, even if name changes later.
  if (!texturePropertyIdCached_) {
    texturePropertyId_ = platform::Material::PropertyToId(name);
    texturePropertyIdCached_ = true;
  }
  return texturePropertyId_;
}

}  // namespace game
