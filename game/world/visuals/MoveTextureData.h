#pragma once

#include <string>

#include "platform/core/MathTypes.h"
#include "platform/core/Reflect.h"

namespace game {

// One scrolling texture of a material: the shader texture property it moves
// ("_BaseMap") and its speed in texture units per second.
struct MoveTextureData {
  std::string name;
  platform::Vec2 moveSpeed{0.0f};

  [[nodiscard]] platform::Vec2 MoveSpeed() const { return moveSpeed; }
  // The property's id, looked up on the first read only.
  [[nodiscard]] int TexturePropertyID();

 private:
  int texturePropertyId_ = 0;
  bool texturePropertyIdCached_ = false;

  static const platform::Registered registration_;
};

}  // namespace game
