#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace platform {

// A data folder that cannot be used; the message names the folder and why.
class UserDataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the preference store, the analytics outbox and the logs live:
// the override when given, else $XDG_DATA_HOME/timberstone, else
// ~/.local/share/timberstone, else a folder of the user's own in the system's
// temporary folder. The folder is created when missing. Throws
// UserDataFolderError when the path is empty, names something that is not a
// folder (a file, a device, a dangling link) or cannot be created.
std::filesystem::path ResolveUserDataFolder(const std::optional<std::filesystem::path>& override);

// The same checks and creation for a folder already chosen.
void PrepareUserDataFolder(const std::filesystem::path& folder);

}  // namespace platform
