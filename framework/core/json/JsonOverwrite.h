#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace brevix {

// Overwrites the authored fields of a registered object from a JSON object,
// field by field by name: fields named in the JSON take its values, the
// others keep theirs; arrays are replaced as a whole; names the class does
// not have are ignored. A field whose JSON value does not fit its type is
// left as it was. Returns one text per field left out (empty when all went in).
std::vector<std::string> OverwriteFromJson(platform::Object& object, const nlohmann::ordered_json& json);

}  // namespace brevix
