/*
 * Settles which folder the assets are read from, where a folder counts when it has a scenes
 * directory in it. A given folder is final: it is accepted or refused, and the places beside the
 * executable are not tried after it.
 */
#include "app/AssetsFolder.h"

#include <array>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

namespace {
// A folder of assets holds the scenes the boot starts from.
bool HoldsAssets(const std::filesystem::path& folder) {
  // With an error code, a path that is missing or cannot be read gives false here instead of
  // throwing.
  std::error_code error;
  return std::filesystem::is_directory(folder / "scenes", error);
}
}  // namespace

std::filesystem::path ResolveAssetsFolder(const std::optional<std::filesystem::path>& given,
                                          const std::filesystem::path& executable) {
  if (given) {
    if (!HoldsAssets(*given)) {
      throw std::invalid_argument("--assets: \"" + given->string() + "\" is not a folder of assets (no scenes/ in it)");
    }
    return std::filesystem::absolute(*given);
  }
  const std::filesystem::path bin = executable.parent_path();
  // For /opt/game/bin/timberstone these are /opt/game/bin/assets and then
  // /opt/game/share/timberstone/assets; the first that holds assets wins.
  const std::array<std::filesystem::path, 2> candidates{bin / "assets", bin.parent_path() / "share/timberstone/assets"};
  for (const std::filesystem::path& candidate : candidates) {
    if (HoldsAssets(candidate)) return candidate;
  }
  throw std::invalid_argument("No assets found beside " + executable.string() + " (looked in " +
                              candidates[0].string() + " and " + candidates[1].string() + "); give --assets DIR");
}

std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

}  // namespace app
