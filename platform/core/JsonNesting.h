#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// How deep a JSON text may nest arrays and objects. Copying, writing out and
// walking a JSON value recurse once per level, so a file nested far deeper
// than any real one would run the stack out; every reader of outside JSON
// refuses such a text before it parses it.
inline constexpr std::size_t kMaxJsonNesting = 256;

// The deepest nesting of arrays and objects in `text`, counted without
// parsing (brackets inside strings and comments do not count). Stops early
// and returns a value above `limit` as soon as the text goes past it.
[[nodiscard]] std::size_t JsonNesting(std::string_view text, std::size_t limit = kMaxJsonNesting);

[[nodiscard]] inline bool NestsTooDeep(std::string_view text, std::size_t limit = kMaxJsonNesting) {
  return JsonNesting(text, limit) > limit;
}

}  // namespace platform
