#pragma once

#include <optional>
#include <span>
#include <string>

namespace platform::gl {

// Checks a TrueType file (or the first font of a collection) far enough that
// the glyph rasteriser, which trusts every offset it reads, stays inside the
// bytes: the table directory, the tables it reads (head, hhea, hmtx, maxp,
// cmap, loca, glyf, kern), a Unicode character map, every glyph's outline and
// compound glyphs that end. Gives what is wrong, or nothing for a usable font.
[[nodiscard]] std::optional<std::string> FontFileProblem(std::span<const unsigned char> bytes);

}  // namespace platform::gl
