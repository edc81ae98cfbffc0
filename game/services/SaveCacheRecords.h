#pragma once

#include <string>
#include <utility>

#include "framework/core/tags/BXTag.h"
#include "game/services/SaveKeys.h"

namespace game {

// The value last loaded or saved under one resource's key.
class ResourceSaveContainer {
 public:
  explicit ResourceSaveContainer(brevix::BXTag resourceTag) : _resourceTag(std::move(resourceTag)) {}

  [[nodiscard]] std::string Key() const { return SaveKeys::Resource(_resourceTag); }

  brevix::BXTag _resourceTag;
  int _currentValue = 0;
};

// The value last loaded or saved under one craft tool's key.
class CraftToolSaveContainer {
 public:
  explicit CraftToolSaveContainer(brevix::BXTag craftToolTag) : _craftToolTag(std::move(craftToolTag)) {}

  [[nodiscard]] std::string Key() const { return SaveKeys::CraftTool(_craftToolTag); }

  brevix::BXTag _craftToolTag;
  int _currentValue = 0;
};

// The value last loaded or saved under "Backpack".
class BackpackSaveContainer {
 public:
  [[nodiscard]] static std::string Key() { return std::string(SaveKeys::Backpack); }

  bool isLoaded = false;
  int _currentValue = 0;
};

}  // namespace game
