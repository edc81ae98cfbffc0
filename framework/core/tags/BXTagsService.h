#pragma once

#include <utility>
#include <vector>

#include "framework/core/tags/BXTagsDatabase.h"
#include "framework/core/tags/IBXTagsService.h"
#include "platform/core/Object.h"

namespace brevix {

// Bound under IBXTagsService; its injected Init indexes the tags database.
class BXTagsService final : public platform::Object, public IBXTagsService {
 public:
  // Builds the group table: one BXTag(entry id, "Group/Entry") per entry, under
  // BXTagsGroup(group id, group name). A repeated group id replaces the earlier
  // group's tags and keeps its place. A missing database is logged and leaves
  // the table empty.
  void Init(BXTagsDatabase* database);

  [[nodiscard]] std::optional<BXTag> GetBXTagByName(std::string_view name) const override;
  [[nodiscard]] std::optional<BXTag> GetBXTagByID(std::string_view id) const override;
  [[nodiscard]] std::optional<BXTagsGroup> GetBXTagsGroup(const BXTag& tag) const override;

 private:
  BXTagsDatabase* _database = nullptr;
  std::vector<std::pair<BXTagsGroup, std::vector<BXTag>>> _tagsMap;

  static const platform::Registered registration_;
};

}  // namespace brevix
