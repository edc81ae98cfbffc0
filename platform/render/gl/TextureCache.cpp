/*
 * Turns image paths into GL textures, loading on first request and answering from a table
 * afterwards. Get falls back to a white texture of one pixel, which leaves a material's colour
 * unchanged when multiplied. GL calls run in the constructor too, so a context must be current by
 * then.
 */
#include "platform/render/gl/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/gl/Image.h"

namespace platform::gl {

namespace {
Texture Upload(const std::uint8_t* rgba, int width, int height, TextureWrap wrap) {
  Texture texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads mipmaps, so they must be built once level 0 is filled.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}
}  // namespace

TextureCache::TextureCache(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = Upload(white, 1, 1, TextureWrap::Repeat);
}

LoadedTexture TextureCache::Get(std::string_view relativePath, TextureWrap wrap) {
  if (relativePath.empty()) return White();
  // Wrapping is a property of the texture itself, so a file asked for in both modes is loaded
  // twice.
  auto& entries = entries_[wrap == TextureWrap::Repeat ? 0 : 1];
  auto found = entries.find(relativePath);
  if (found == entries.end()) {
    Entry entry;
    if (const auto image = LoadPng(assetsRoot_ / relativePath)) {
      entry.texture = Upload(image->rgba.data(), image->width, image->height, wrap);
      entry.size = {image->width, image->height};
    } else {
      Log::Warning("Cannot read the texture " + (assetsRoot_ / relativePath).string());
    }
    // A failed load is stored as well, with an empty texture, so later requests in this mode
    // neither read the file nor warn again.
    found = entries.emplace(std::string(relativePath), std::move(entry)).first;
  }
  if (!found->second.texture) return White();
  return {found->second.texture.Id(), found->second.size};
}

}  // namespace platform::gl
