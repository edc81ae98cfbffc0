#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets/Json.h"

namespace platform {

// The text of the asset file `key` under `root`; throws LoadError for an
// invalid key, a missing file or one that cannot be read.
[[nodiscard]] std::string ReadAssetText(const std::filesystem::path& root, const std::string& key);

// Parses an asset file's text (comments allowed); throws LoadError naming `file`.
[[nodiscard]] Json ParseAssetJson(std::string_view text, const std::string& file);

}  // namespace platform
