#pragma once

#include <vector>

#include "framework/core/tags/BXTag.h"

namespace brevix {

// Entity component: the tags of an entity.
struct TagRef {
  std::vector<BXTag> tags;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
