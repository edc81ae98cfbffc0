#pragma once

#include <filesystem>
#include <optional>

namespace app {

// The folder of the game's authored content: the one given with --assets;
// else "assets" beside the executable (a build folder links it there); else
// where `cmake --install` puts it, share/timberstone/assets beside the bin
// folder of the executable. Throws std::invalid_argument naming the folder
// when the given one, or every place looked at, holds no assets.
std::filesystem::path ResolveAssetsFolder(const std::optional<std::filesystem::path>& given,
                                          const std::filesystem::path& executable);

// The running program's own file, from the kernel.
std::filesystem::path ExecutablePath();

}  // namespace app
