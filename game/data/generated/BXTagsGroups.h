#pragma once

#include <span>

#include "framework/core/keys/BXKeyRow.h"
#include "framework/core/tags/BXTagsGroup.h"

namespace game {

// The tag groups of the tags database.
// Written by the key table generator (tools/keytables) from the databases
// under assets/data: change the database and run it, not this file. Each
// row reads as its key, which is built the first time the row is read.
class BXTagsGroups {
  // The keys, each in a function-local static.
  static const brevix::BXTagsGroup& PlayerKey();
  static const brevix::BXTagsGroup& ResourceKey();
  static const brevix::BXTagsGroup& CraftToolKey();
  static const brevix::BXTagsGroup& StationKey();
  static const brevix::BXTagsGroup& MiscKey();

 public:
  BXTagsGroups() = delete;

  static constexpr brevix::BXKeyRow<brevix::BXTagsGroup> Player{&PlayerKey};
  static constexpr brevix::BXKeyRow<brevix::BXTagsGroup> Resource{&ResourceKey};
  static constexpr brevix::BXKeyRow<brevix::BXTagsGroup> CraftTool{&CraftToolKey};
  static constexpr brevix::BXKeyRow<brevix::BXTagsGroup> Station{&StationKey};
  static constexpr brevix::BXKeyRow<brevix::BXTagsGroup> Misc{&MiscKey};

  // Every row's key, in row order.
  [[nodiscard]] static std::span<const brevix::BXTagsGroup* const> Rows();
};

}  // namespace game
