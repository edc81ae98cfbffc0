/*
 * Defines the tag group keys and their table, with the groups in the order in which their names
 * first appear among the tags.
 */
#include "game/data/generated/BXTagsGroups.h"

#include <array>

namespace game {

// A group's name has no slash, unlike the tags that start with it: Player here, Player/Player
// there.
const brevix::BXTagsGroup& BXTagsGroups::PlayerKey() {
  static const brevix::BXTagsGroup key{"c3d70f00-e455-4659-93e2-4bfa0ac2be58", "Player"};
  return key;
}

const brevix::BXTagsGroup& BXTagsGroups::ResourceKey() {
  static const brevix::BXTagsGroup key{"88dcb7a6-e17f-45da-b974-80382ad1d786", "Resource"};
  return key;
}

const brevix::BXTagsGroup& BXTagsGroups::CraftToolKey() {
  static const brevix::BXTagsGroup key{"c3ee15e1-7962-4c16-9c51-ce6fd165feea", "CraftTool"};
  return key;
}

const brevix::BXTagsGroup& BXTagsGroups::StationKey() {
  static const brevix::BXTagsGroup key{"11516aeb-3cbf-4843-981f-e6bf519cf17c", "Station"};
  return key;
}

const brevix::BXTagsGroup& BXTagsGroups::MiscKey() {
  static const brevix::BXTagsGroup key{"31be37dc-04de-414a-983a-74285d7e471e", "Misc"};
  return key;
}

// A group's index is not a tag index: CraftTool is 2 here, while its first tag is at 4.
std::span<const brevix::BXTagsGroup* const> BXTagsGroups::Rows() {
  static const std::array<const brevix::BXTagsGroup*, 5> rows{
      &PlayerKey(),
      &ResourceKey(),
      &CraftToolKey(),
      &StationKey(),
      &MiscKey(),
  };
  return rows;
}

}  // namespace game
