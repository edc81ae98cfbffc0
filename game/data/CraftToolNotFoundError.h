#pragma once

#include <stdexcept>
#include <string>

#include "framework/core/tags/BXTag.h"

namespace game {

// A craft tool lookup for a tag that no record of the craft tools database has.
class CraftToolNotFoundError : public std::runtime_error {
 public:
  explicit CraftToolNotFoundError(const brevix::BXTag& tag)
      : std::runtime_error("Can't find craft tool in database: " + tag.Name()) {}
};

}  // namespace game
