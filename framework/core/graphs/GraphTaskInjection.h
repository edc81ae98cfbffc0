#pragma once

#include <optional>
#include <string>

#include "platform/core/Object.h"

namespace brevix {

// Injects a graph task from the process-wide container, which runs its marked
// Init with the container: none, or why it cannot be done (no context root
// has made a container yet). What Init throws passes on to the graph.
std::optional<std::string> InjectGraphTask(platform::Object& task);

}  // namespace brevix
