#include "platform/core/UserDataFolder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path ResolveUserDataFolder(const std::optional<std::filesystem::path>& override) {
  std::filesystem::path folder;
  if (override) {
    folder = *override;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    folder = std::filesystem::path(xdg) / "timberstone";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = std::filesystem::path(home) / ".local" / "share" / "timberstone";
  } else {
    folder = std::filesystem::temp_directory_path() / "timberstone";
  }
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace platform
