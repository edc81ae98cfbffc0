#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace platform {

// A folder that cannot be used; the message names the folder and why.
class FolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the preference store, the analytics outbox and the logs live:
// the override when given, else $XDG_DATA_HOME/timberstone, else
// ~/.local/share/timberstone, else a folder of the user's own in the system's
// temporary folder. The folder is created when missing. Throws
// FolderError when the path is empty, names something that is not a
// folder (a file, a device, a dangling link) or cannot be created.
std::filesystem::path ResolveUserDataFolder(const std::optional<std::filesystem::path>& override);

// The same checks and creation for a folder already chosen.
void PrepareUserDataFolder(const std::filesystem::path& folder);

// The same checks and creation for any folder the program writes into; the
// error calls it `role` ("Cannot use the screenshot folder ...").
void PrepareFolder(const std::filesystem::path& folder, std::string_view role);
// PrepareFolder, and the folder must take new files.
void PrepareWritableFolder(const std::filesystem::path& folder, std::string_view role);

}  // namespace platform
