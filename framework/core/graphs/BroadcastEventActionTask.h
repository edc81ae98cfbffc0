#pragma once

#include <string>

#include "framework/core/events/BXEvent.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/graphs/BXActionTask.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Broadcast Event" (Brevix/Events): broadcasts its event through the
// messenger with no arguments and ends with success at once. A None event
// broadcasts nothing.
class BroadcastEventActionTask final : public BXActionTask {
 public:
  static constexpr const char* kName = "Broadcast Event";
  static constexpr const char* kCategory = "Brevix/Events";

  platform::graphs::Parameter<BXEvent> Event;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  void OnExecute() override;

 private:
  IBXEventsService* _eventsCommand = nullptr;

  static const platform::Registered registration_;
};

}  // namespace brevix
