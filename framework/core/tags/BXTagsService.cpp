/*
 * Answers tag lookups from a copy of the tags database. Init builds a list pairing each group key
 * with its tags; the getters scan it in order and return a copy of the first match, or nullopt.
 * Lookups reflect the database as it was at the last Init.
 */
#include "framework/core/tags/BXTagsService.h"

#include <algorithm>

#include "framework/core/context/BXDebug.h"
#include "framework/core/tags/HasTag.h"

namespace brevix {

const platform::Registered IBXTagsService::registration_ =
    platform::Reflect<IBXTagsService>("IBXTagsService").Base<IBXService>().Register();
const platform::Registered BXTagsService::registration_ = platform::Reflect<BXTagsService>("BXTagsService")
                                                              .Base<IBXTagsService>()
                                                              .InjectMethod("Init", &BXTagsService::Init)
                                                              .Register();

void BXTagsService::Init(BXTagsDatabase* database) {
  _database = database;
  // Cleared before the null check, so a repeated Init with null also drops the earlier groups.
  _tagsMap.clear();
  if (database == nullptr) {
    BXDebug::LogError("The tags service has no tags database; no tag groups are known");
    return;
  }
  for (const BXTagsGroupContainer& group : database->Groups()) {
    std::vector<BXTag> tags;
    tags.reserve(group.Tags().size());
    // Names are stored with the group in front, so GetBXTagByName finds "Resource/Wood" but not
    // "Wood".
    for (const BXTagContainer& entry : group.Tags()) tags.emplace_back(entry.Id(), group.Name() + "/" + entry.Name());
    BXTagsGroup key(group.Id(), group.Name());
    auto existing = std::find_if(_tagsMap.begin(), _tagsMap.end(), [&](const auto& g) { return g.first.Equals(&key); });
    if (existing != _tagsMap.end()) {
      // A repeated group id replaces the earlier tags instead of merging them; the first key
      // stays, with its name and position.
      existing->second = std::move(tags);
    } else {
      _tagsMap.emplace_back(std::move(key), std::move(tags));
    }
  }
}

std::optional<BXTag> BXTagsService::GetBXTagByName(std::string_view name) const {
  for (const auto& [group, tags] : _tagsMap) {
    for (const BXTag& tag : tags) {
      if (tag.Name() == name) return tag;
    }
  }
  return std::nullopt;
}

std::optional<BXTag> BXTagsService::GetBXTagByID(std::string_view id) const {
  for (const auto& [group, tags] : _tagsMap) {
    for (const BXTag& tag : tags) {
      if (tag.Id() == id) return tag;
    }
  }
  return std::nullopt;
}

std::optional<BXTagsGroup> BXTagsService::GetBXTagsGroup(const BXTag& tag) const {
  for (const auto& [group, tags] : _tagsMap) {
    // The first group in list order whose tags pass HasTag wins, even if later ones would too.
    if (BXExtensions::HasTag(tags, &tag)) return group;
  }
  return std::nullopt;
}

}  // namespace brevix
