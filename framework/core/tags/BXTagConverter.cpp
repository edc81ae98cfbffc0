/*
 * Turns a tag into one text and back, throwing on input that cannot be split.
 */
#include "framework/core/tags/BXTagConverter.h"

#include <stdexcept>

namespace brevix {

std::string BXTagConverter::Write(const BXTag& tag) { return tag.Id() + "_" + tag.Name(); }

BXTag BXTagConverter::Read(std::string_view text) {
  const std::size_t separator = text.find('_');
  if (separator == std::string_view::npos) {
    throw std::invalid_argument("A tag text needs an \"_\" between id and name: \"" + std::string(text) + "\"");
  }
  // "ab_Resource/Dark_Wood" gives id "ab" and name "Resource/Dark_Wood"; "_Wood" gives an empty
  // id, so a None tag.
  return BXTag(std::string(text.substr(0, separator)), std::string(text.substr(separator + 1)));
}

BXTag BXTagConverter::ReadJson(const nlohmann::ordered_json& json) {
  // Checked first so that a wrong JSON type raises invalid_argument, not the library's own type
  // error.
  if (!json.is_string()) throw std::invalid_argument("A tag must be written as a text, found: " + json.dump());
  return Read(json.get<std::string>());
}

}  // namespace brevix
