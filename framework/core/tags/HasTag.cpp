/*
 * Tests whether at least one required tag is among the tested ones; each list overload narrows
 * down to the pointer pair, where the tags are compared. The requirement is checked first, so null
 * against null matches.
 */
#include "framework/core/tags/HasTag.h"

#include <algorithm>

namespace brevix::BXExtensions {

bool HasTag(const BXTag* tag, const BXTag* otherTag) {
  if (tag == nullptr) return true;
  if (otherTag == nullptr) return false;
  return *tag == *otherTag;
}

bool HasTag(const BXTag* tag, std::span<const BXTag> otherTags) {
  if (tag == nullptr) return true;
  return std::any_of(otherTags.begin(), otherTags.end(), [&](const BXTag& other) { return HasTag(tag, &other); });
}

bool HasTag(std::span<const BXTag> tags, const BXTag* otherTag) {
  if (tags.empty()) return true;
  return std::any_of(tags.begin(), tags.end(), [&](const BXTag& tag) { return HasTag(&tag, otherTag); });
}

// One shared tag is enough: {a, b} against {b, c} matches through b.
bool HasTag(std::span<const BXTag> tags, std::span<const BXTag> otherTags) {
  if (tags.empty()) return true;
  return std::any_of(tags.begin(), tags.end(), [&](const BXTag& tag) { return HasTag(&tag, otherTags); });
}

bool HasTag(const BXTag& tag, const BXTag& otherTag) {
  return HasTag(tag.IsNone() ? nullptr : &tag, otherTag.IsNone() ? nullptr : &otherTag);
}

}  // namespace brevix::BXExtensions
