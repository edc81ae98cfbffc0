#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "framework/core/tags/BXTag.h"

namespace brevix {

// The single-text JSON form of a tag: id + "_" + name. GUIDs hold no "_", so
// reading splits at the first one and the name keeps any "_" of its own.
struct BXTagConverter {
  [[nodiscard]] static std::string Write(const BXTag& tag);
  // Throws std::invalid_argument for a text without "_".
  [[nodiscard]] static BXTag Read(std::string_view text);

  static void WriteJson(nlohmann::ordered_json& json, const BXTag& tag) { json = Write(tag); }
  // Throws std::invalid_argument for a value that is not such a text.
  [[nodiscard]] static BXTag ReadJson(const nlohmann::ordered_json& json);
};

}  // namespace brevix
