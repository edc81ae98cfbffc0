#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// Where the preference store, the analytics outbox and the logs live:
// the override when given, else $XDG_DATA_HOME/timberstone, else
// ~/.local/share/timberstone. The folder is created when missing.
std::filesystem::path ResolveUserDataFolder(const std::optional<std::filesystem::path>& override);

}  // namespace platform
