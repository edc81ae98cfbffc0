#pragma once

#include <span>

#include "framework/core/tags/BXTag.h"

// The tag test. The first argument is the requirement, the second what is
// tested. A missing requirement (null tag, empty list) matches anything; a
// present requirement never matches a missing tag or an empty tested list.
// Tags match by id (key ==), whatever their names. Lists hold tag values, so
// a null element cannot occur; an empty list stands for a null one, which
// the rules treat alike.
namespace brevix::BXExtensions {

[[nodiscard]] bool HasTag(const BXTag* tag, const BXTag* otherTag);
[[nodiscard]] bool HasTag(const BXTag* tag, std::span<const BXTag> otherTags);
[[nodiscard]] bool HasTag(std::span<const BXTag> tags, const BXTag* otherTag);
[[nodiscard]] bool HasTag(std::span<const BXTag> tags, std::span<const BXTag> otherTags);
// Two tag fields as authored: a field left empty (None) stands for a missing tag.
[[nodiscard]] bool HasTag(const BXTag& tag, const BXTag& otherTag);

}  // namespace brevix::BXExtensions
