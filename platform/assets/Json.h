#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// Scene and template files keep their keys in the order they were written, so
// that what the writer produces reads like what a designer would write by hand.
using Json = nlohmann::ordered_json;

}  // namespace platform
