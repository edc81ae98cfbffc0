#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/keys/BXType.h"

namespace brevix {

// The plain JSON form of a key: {"name": ..., "id": ...}, name first.
template <class Json>
void to_json(Json& json, const BXType& key) {
  json = Json::object();
  json["name"] = key.Name();
  json["id"] = key.Id();
}

template <class Json, std::derived_from<BXType> K>
void from_json(const Json& json, K& key) {
  key = K(json.at("id").template get<std::string>(), json.at("name").template get<std::string>());
}

}  // namespace brevix
