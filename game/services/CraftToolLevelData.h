#pragma once

#include <utility>

#include "framework/core/tags/BXTag.h"

namespace game {

// The current level of one craft tool.
class CraftToolLevelData {
 public:
  CraftToolLevelData(brevix::BXTag tag, int level) : _tag(std::move(tag)), Level(level) {}

  [[nodiscard]] const brevix::BXTag& Tag() const { return _tag; }

 private:
  brevix::BXTag _tag;

 public:
  int Level = 0;
};

}  // namespace game
