#pragma once

#include <string>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/keys/BXTypeContainer.h"

namespace brevix {

// One event entry of the events database.
class BXEventContainer final : public BXTypeContainer {
 public:
  BXEventContainer() = default;
  BXEventContainer(std::string name, std::string id) : BXTypeContainer(std::move(name), std::move(id)) {}

 private:
  static const platform::Registered registration_;
};

// A group of events ("GameTask", "UI").
class BXEventsGroupContainer final : public BXTypeContainer {
 public:
  BXEventsGroupContainer() = default;
  BXEventsGroupContainer(std::string name, std::string id, std::vector<BXEventContainer> events)
      : BXTypeContainer(std::move(name), std::move(id)), eventContianers(std::move(events)) {}

  std::vector<BXEventContainer> eventContianers;

 private:
  static const platform::Registered registration_;
};

// The events of the game, by group; the source of the BXEvents table.
class BXEventsDatabase final : public BXDatabase {
 public:
  BXEventsDatabase() = default;
  explicit BXEventsDatabase(std::vector<BXEventsGroupContainer> groups) : eventsGroupContainers(std::move(groups)) {}

  [[nodiscard]] std::string Title() const override { return "Events"; }
  // One record, "BXEvents": each event's id to "Group/Event".
  [[nodiscard]] std::vector<BXGenerationData> Generate() const override;

  std::vector<BXEventsGroupContainer> eventsGroupContainers;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
