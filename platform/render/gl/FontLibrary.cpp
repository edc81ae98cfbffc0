#include "platform/render/gl/FontLibrary.h"

#include <imgui.h>

#include <system_error>

#include "platform/core/Log.h"

namespace platform::gl {

FontLibrary::FontLibrary(std::filesystem::path assetsRoot, std::string defaultFont)
    : assetsRoot_(std::move(assetsRoot)), defaultFont_(std::move(defaultFont)) {
  baked_.emplace(defaultFont_, Bake(defaultFont_));
  ImGui::GetIO().FontDefault = baked_.at(defaultFont_)[0];
}

FontLibrary::Faces FontLibrary::Bake(const std::string& font) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  Faces faces{};
  const std::filesystem::path path = assetsRoot_ / font;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Error("Cannot read the font " + path.string());
    // Dear ImGui's own font keeps text readable when the file is missing.
    if (baked_.empty())
      faces.fill(atlas.AddFontDefault());
    else
      faces = baked_.at(defaultFont_);
    return faces;
  }
  for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    faces[i] = atlas.AddFontFromFileTTF(path.c_str(), kBakedSizes[i], &config, atlas.GetGlyphRangesDefault());
  }
  return faces;
}

ImFont* FontLibrary::Face(std::string_view font, float pixelSize) {
  if (font.empty()) font = defaultFont_;
  auto found = baked_.find(font);
  if (found == baked_.end()) {
    pending_.emplace(font);
    found = baked_.find(defaultFont_);
  }
  for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
    if (kBakedSizes[i] >= pixelSize) return found->second[i];
  }
  return found->second.back();
}

bool FontLibrary::BakePending() {
  if (pending_.empty()) return false;
  for (const std::string& font : pending_) {
    if (!baked_.contains(font)) baked_.emplace(font, Bake(font));
  }
  pending_.clear();
  ImGui::GetIO().Fonts->Build();
  return true;
}

}  // namespace platform::gl
