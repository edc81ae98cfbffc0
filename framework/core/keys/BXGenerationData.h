#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeShape.h"

namespace brevix {

// One generated constant table: its name, the lines at the top of its file,
// the key class of its entries and the entries (id to "Group/Entry" name).
struct BXGenerationData {
  std::string FileName;
  std::vector<std::string> Usings;
  platform::TypeId BXType = platform::TypeOf<void>();
  // In first-seen order; a repeated id keeps its place and takes the later name.
  std::vector<std::pair<std::string, std::string>> Properties;

  void SetProperty(std::string id, std::string name);
  [[nodiscard]] const std::string* FindProperty(std::string_view id) const;
};

}  // namespace brevix
