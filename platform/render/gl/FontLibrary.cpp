/*
 * Reads fonts from the assets folder and bakes them into Dear ImGui's atlas at a fixed set of
 * sizes. Face does no baking: it notes an unknown font as pending and hands out the default until
 * BakePending adds the font and rebuilds the atlas. The constructor bakes the default first,
 * because Bake falls back on it for a font that cannot be used.
 */
#include "platform/render/gl/FontLibrary.h"

#include <imgui.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/core/Log.h"
#include "platform/render/gl/FontFile.h"

namespace platform::gl {

FontLibrary::FontLibrary(std::filesystem::path assetsRoot, std::string defaultFont)
    : assetsRoot_(std::move(assetsRoot)), defaultFont_(std::move(defaultFont)) {
  // Bake runs before the entry is inserted, so an unusable default finds baked_ empty and gets
  // Dear ImGui's own font.
  baked_.emplace(defaultFont_, Bake(defaultFont_));
  ImGui::GetIO().FontDefault = baked_.at(defaultFont_)[0];
}

namespace {

// The bytes of a font that the atlas can bake, or none with the reason logged.
std::optional<std::vector<unsigned char>> ReadFont(const std::filesystem::path& root, const std::string& font) {
  if (!IsValidAssetKey(font)) {
    Log::Error("The font \"" + font + "\" is not a file under the assets folder; the default font stands in");
    return std::nullopt;
  }
  const std::filesystem::path path = root / font;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Error("Cannot read the font " + path.string() + ": there is no such file");
    return std::nullopt;
  }
  constexpr std::uintmax_t kMaxFontBytes = 64u << 20;
  // On failure file_size gives the largest possible value, so that case is refused here too.
  if (std::filesystem::file_size(path, error) > kMaxFontBytes) {
    Log::Error("Cannot use the font " + path.string() + ": it is larger than any font");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    Log::Error("Cannot read the font " + path.string());
    return std::nullopt;
  }
  // A file that could not be opened yields no bytes and is refused here as too short.
  if (const auto problem = FontFileProblem(bytes)) {
    Log::Error("Cannot use the font " + path.string() + ": " + *problem);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

FontLibrary::Faces FontLibrary::Bake(const std::string& font) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  Faces faces{};
  std::optional<std::vector<unsigned char>> bytes = ReadFont(assetsRoot_, font);
  if (!bytes) {
    // Dear ImGui's own font keeps text readable when the file cannot be used.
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
    // The atlas frees what it is handed, so each size gets its own copy of the checked bytes.
    void* copy = IM_ALLOC(bytes->size());
    std::memcpy(copy, bytes->data(), bytes->size());
    faces[i] = atlas.AddFontFromMemoryTTF(copy, static_cast<int>(bytes->size()), kBakedSizes[i], &config,
                                          atlas.GetGlyphRangesDefault());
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
  // Takes the first size not below the request, so kBakedSizes must rise. Were the sizes 16, 32
  // and 64, a request for 20 would get 32 and one for 80 would get 64.
  for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
    if (kBakedSizes[i] >= pixelSize) return found->second[i];
  }
  return found->second.back();
}

bool FontLibrary::BakePending() {
  if (pending_.empty()) return false;
  for (const std::string& font : pending_) {
    // A font that failed is stored too, with the default's faces, so Face stops marking it as
    // pending and its error is not logged again.
    if (!baked_.contains(font)) baked_.emplace(font, Bake(font));
  }
  pending_.clear();
  ImGui::GetIO().Fonts->Build();
  return true;
}

}  // namespace platform::gl
