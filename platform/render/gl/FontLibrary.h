#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct ImFont;

namespace platform::gl {

// TrueType fonts under the assets folder, baked into Dear ImGui's atlas at a
// few sizes; a label takes the smallest baked size at least as tall as it
// needs, so scaled glyphs stay sharp. A font asked for the first time is
// baked between frames; until then the default font stands in.
class FontLibrary {
 public:
  static constexpr std::array<float, 3> kBakedSizes{18.0f, 36.0f, 72.0f};

  FontLibrary(std::filesystem::path assetsRoot, std::string defaultFont);

  // The face to draw `font` (empty: the default) at `pixelSize`.
  [[nodiscard]] ImFont* Face(std::string_view font, float pixelSize);
  [[nodiscard]] ImFont* DefaultFace(float pixelSize) { return Face({}, pixelSize); }
  // Bakes fonts asked for since the last call; true when the atlas changed
  // and its texture must be made again. Call outside an ImGui frame.
  bool BakePending();

 private:
  using Faces = std::array<ImFont*, kBakedSizes.size()>;
  Faces Bake(const std::string& font);

  std::filesystem::path assetsRoot_;
  std::string defaultFont_;
  std::map<std::string, Faces, std::less<>> baked_;
  std::set<std::string, std::less<>> pending_;
};

}  // namespace platform::gl
