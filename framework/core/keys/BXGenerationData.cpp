/*
 * Keeps id and name pairs in a vector with linear search, so insertion order survives and
 * SetProperty never adds an id twice.
 */
#include "framework/core/keys/BXGenerationData.h"

#include <algorithm>

namespace brevix {

void BXGenerationData::SetProperty(std::string id, std::string name) {
  auto found = std::find_if(Properties.begin(), Properties.end(), [&](const auto& entry) { return entry.first == id; });
  if (found != Properties.end()) {
    found->second = std::move(name);
  } else {
    Properties.emplace_back(std::move(id), std::move(name));
  }
}

const std::string* BXGenerationData::FindProperty(std::string_view id) const {
  auto found = std::find_if(Properties.begin(), Properties.end(), [&](const auto& entry) { return entry.first == id; });
  // The pointer leads into Properties, so adding an entry later can leave it dangling.
  return found == Properties.end() ? nullptr : &found->second;
}

}  // namespace brevix
