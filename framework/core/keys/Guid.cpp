/*
 * Makes random GUID texts with libuuid and tests texts for blankness.
 */
#include "framework/core/keys/Guid.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <cctype>

namespace brevix {

std::string NewGuidText() {
  uuid_t value;
  uuid_generate_random(value);
  char text[37];
  uuid_unparse_lower(value, text);
  // The buffer's 37th character is the terminating zero, left out here.
  return std::string(text, 36);
}

bool IsBlank(std::string_view text) {
  // The cast matters, since isspace is undefined for negative char values.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace brevix
