#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// JSON that keeps the order in which fields were written, so a record's text
// lists its fields in declaration order.
using Json = nlohmann::ordered_json;

}  // namespace platform
