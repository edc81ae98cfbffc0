/*
 * Reads an asset's text from disk and parses it to Json, turning the failures it detects into a
 * LoadError that names the key or file.
 */
#include "platform/assets/AssetFile.h"

#include <fstream>
#include <sstream>

#include "platform/assets/AssetRef.h"
#include "platform/assets/LoadError.h"
#include "platform/core/JsonNesting.h"

namespace platform {

std::string ReadAssetText(const std::filesystem::path& root, const std::string& key) {
  if (!IsValidAssetKey(key)) {
    throw LoadError(key, "", "expected a valid asset key (a relative path under the assets folder)");
  }
  const std::filesystem::path file = root / key;
  std::error_code error;
  // The error_code overload returns false instead of throwing, so a folder or a failed lookup ends
  // in the same LoadError as a missing file.
  if (!std::filesystem::is_regular_file(file, error)) {
    throw LoadError(key, "", "expected an existing file, there is none at " + file.string());
  }
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  // An empty file passes: inserting no characters sets the fail bit on text, not on stream, and
  // the result is an empty string.
  if (!stream.good() && !stream.eof()) throw LoadError(key, "", "the file could not be read");
  return std::move(text).str();
}

Json ParseAssetJson(std::string_view text, const std::string& file) {
  if (NestsTooDeep(text)) {
    throw LoadError(file, "", "expected JSON nested at most " + std::to_string(kMaxJsonNesting) + " levels deep");
  }
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const Json::exception& error) {  // also a number too large for a double, which is no parse_error
    std::string detail = error.what();
    if (auto end = detail.find("] "); detail.starts_with("[json.exception") && end != std::string::npos) {
      detail.erase(0, end + 2);
    }
    throw LoadError(file, "", "expected well-formed JSON: " + detail);
  }
}

}  // namespace platform
