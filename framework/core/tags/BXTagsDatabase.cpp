/*
 * Registers the tag entry, group entry and database classes, and flattens the nested groups into
 * two constant tables. Generate makes one pass in stored order, sending tags to one table and
 * groups to the other.
 */
#include "framework/core/tags/BXTagsDatabase.h"

#include "framework/core/tags/BXTag.h"
#include "framework/core/tags/BXTagsGroup.h"

namespace brevix {

const platform::Registered BXTagContainer::registration_ =
    platform::Reflect<BXTagContainer>("BXTagContainer").Base<BXTypeContainer>().Register();
const platform::Registered BXTagsGroupContainer::registration_ =
    platform::Reflect<BXTagsGroupContainer>("BXTagsGroupContainer")
        .Base<BXTypeContainer>()
        .Field("_tags", &BXTagsGroupContainer::_tags)
        .Register();
const platform::Registered BXTagsDatabase::registration_ = platform::Reflect<BXTagsDatabase>("BXTagsDatabase")
                                                               .Base<BXDatabase>()
                                                               .Field("_groups", &BXTagsDatabase::_groups)
                                                               .Register();

std::vector<BXGenerationData> BXTagsDatabase::Generate() const {
  const std::vector<std::string> usings{"using Brevix.Tags.Runtime;"};
  BXGenerationData tags{"BXTags", usings, platform::TypeOf<BXTag>(), {}};
  BXGenerationData groups{"BXTagsGroups", usings, platform::TypeOf<BXTagsGroup>(), {}};
  for (const BXTagsGroupContainer& group : _groups) {
    // Group "Resource" with tag "Wood" gives "Resource/Wood". A tag id repeated in a later group
    // keeps its first position but takes the later group's name.
    for (const BXTagContainer& tag : group.Tags()) tags.SetProperty(tag.Id(), group.Name() + "/" + tag.Name());
    // A group without tags still gets its row here, though it adds nothing to the tags table.
    groups.SetProperty(group.Id(), group.Name());
  }
  return {tags, groups};
}

}  // namespace brevix
