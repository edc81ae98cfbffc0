/*
 * Measures in one pass how deeply brackets nest, skipping strings and comments so that brackets
 * inside them do not count; it does not validate the text.
 */
#include "platform/core/JsonNesting.h"

namespace platform {

std::size_t JsonNesting(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < size && text[i] != '"'; ++i) {
        // Steps over the escaped character, so an escaped quote does not end the string.
        if (text[i] == '\\') ++i;
      }
      ++i;
    } else if (c == '/' && i + 1 < size && text[i + 1] == '/') {
      while (i < size && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < size && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? size : end + 2;
    } else {
      if (c == '[' || c == '{') {
        if (++depth > deepest) deepest = depth;
        // With limit 2, four opening brackets return 3 without reading the fourth.
        if (deepest > limit) return deepest;
      } else if ((c == ']' || c == '}') && depth > 0) {
        --depth;
      }
      ++i;
    }
  }
  return deepest;
}

}  // namespace platform
