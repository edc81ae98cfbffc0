#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/render/gl/GlHandle.h"

namespace platform::gl {

struct LoadedTexture {
  GLuint id = 0;
  glm::ivec2 size{1};
};

enum class TextureWrap { Repeat, Clamp };

// GL textures made from PNG files under the assets folder, each loaded once.
// A file that cannot be read is reported once and stands as plain white.
class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetsRoot);

  [[nodiscard]] LoadedTexture Get(std::string_view relativePath, TextureWrap wrap);
  [[nodiscard]] LoadedTexture White() const { return {white_.Id(), {1, 1}}; }

 private:
  struct Entry {
    Texture texture;
    glm::ivec2 size{1};
  };

  std::filesystem::path assetsRoot_;
  Texture white_;
  // One table per wrap mode.
  std::array<std::map<std::string, Entry, std::less<>>, 2> entries_;
};

}  // namespace platform::gl
