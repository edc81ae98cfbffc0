#pragma once

#include <span>

#include "framework/core/tags/BXTagsGroup.h"

namespace game {

// The tag groups of the tags database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Every
// row is one object, built with the others in row order when the library loads.
class BXTagsGroups {
 public:
  BXTagsGroups() = delete;

  static const brevix::BXTagsGroup Player;
  static const brevix::BXTagsGroup Resource;
  static const brevix::BXTagsGroup CraftTool;
  static const brevix::BXTagsGroup Station;
  static const brevix::BXTagsGroup Misc;

  // Every row, in row order.
  [[nodiscard]] static std::span<const brevix::BXTagsGroup* const> Rows();
};

}  // namespace game
