#pragma once

#include <optional>
#include <string_view>

#include "framework/core/injection/IBXInjectable.h"
#include "framework/core/tags/BXTag.h"
#include "framework/core/tags/BXTagsGroup.h"

namespace brevix {

// The tags database indexed by group. Lookups that find nothing return no value.
class IBXTagsService : public virtual IBXService {
 public:
  // The first tag, in group order then tag order, with exactly this name.
  [[nodiscard]] virtual std::optional<BXTag> GetBXTagByName(std::string_view name) const = 0;
  // The first tag with this id.
  [[nodiscard]] virtual std::optional<BXTag> GetBXTagByID(std::string_view id) const = 0;
  // The first group whose tags HasTag the tag; a group without tags matches every tag.
  [[nodiscard]] virtual std::optional<BXTagsGroup> GetBXTagsGroup(const BXTag& tag) const = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
