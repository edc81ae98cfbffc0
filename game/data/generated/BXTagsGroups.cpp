#include "game/data/generated/BXTagsGroups.h"

#include <array>

namespace game {

const brevix::BXTagsGroup BXTagsGroups::Player{"c3d70f00-e455-4659-93e2-4bfa0ac2be58", "Player"};
const brevix::BXTagsGroup BXTagsGroups::Resource{"88dcb7a6-e17f-45da-b974-80382ad1d786", "Resource"};
const brevix::BXTagsGroup BXTagsGroups::CraftTool{"c3ee15e1-7962-4c16-9c51-ce6fd165feea", "CraftTool"};
const brevix::BXTagsGroup BXTagsGroups::Station{"11516aeb-3cbf-4843-981f-e6bf519cf17c", "Station"};
const brevix::BXTagsGroup BXTagsGroups::Misc{"31be37dc-04de-414a-983a-74285d7e471e", "Misc"};

std::span<const brevix::BXTagsGroup* const> BXTagsGroups::Rows() {
  static constexpr std::array<const brevix::BXTagsGroup*, 5> rows{
      &Player,
      &Resource,
      &CraftTool,
      &Station,
      &Misc,
  };
  return rows;
}

}  // namespace game
