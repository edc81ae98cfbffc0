#pragma once

#include <string>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/keys/BXTypeContainer.h"

namespace brevix {

// One tag entry of the tags database.
class BXTagContainer final : public BXTypeContainer {
 public:
  BXTagContainer() = default;
  BXTagContainer(std::string name, std::string id) : BXTypeContainer(std::move(name), std::move(id)) {}

 private:
  static const platform::Registered registration_;
};

// A tag group ("Resource") with its tags.
class BXTagsGroupContainer final : public BXTypeContainer {
 public:
  BXTagsGroupContainer() = default;
  BXTagsGroupContainer(std::string name, std::string id, std::vector<BXTagContainer> tags)
      : BXTypeContainer(std::move(name), std::move(id)), _tags(std::move(tags)) {}

  [[nodiscard]] const std::vector<BXTagContainer>& Tags() const { return _tags; }

 private:
  std::vector<BXTagContainer> _tags;

  static const platform::Registered registration_;
};

// The tags of the game, by group; the source of the BXTags and BXTagsGroups tables.
class BXTagsDatabase final : public BXDatabase {
 public:
  BXTagsDatabase() = default;
  explicit BXTagsDatabase(std::vector<BXTagsGroupContainer> groups) : _groups(std::move(groups)) {}

  [[nodiscard]] std::string Title() const override { return "Tags"; }
  // "BXTags" (each tag's id to "Group/Tag") and "BXTagsGroups" (each group's id to its name).
  [[nodiscard]] std::vector<BXGenerationData> Generate() const override;

  [[nodiscard]] const std::vector<BXTagsGroupContainer>& Groups() const { return _groups; }

 private:
  std::vector<BXTagsGroupContainer> _groups;

  static const platform::Registered registration_;
};

}  // namespace brevix
