#pragma once

#include <string>

#include "framework/core/events/BXEvent.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/graphs/BXConditionTask.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Event Received" (Brevix/Events): true once after its event is broadcast,
// through the one-shot result; a plain check is false. The listener is added
// at initialisation for the event the parameter holds then, and lives as long
// as the task: a graph destroyed with its scene leaves no listener behind.
class EventReceivedConditionTask final : public BXConditionTask {
 public:
  static constexpr const char* kName = "Event Received";
  static constexpr const char* kCategory = "Brevix/Events";

  platform::graphs::Parameter<BXEvent> Event;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  bool OnCheck() override { return false; }

 private:
  IBXEventsService* _eventsListener = nullptr;
  platform::Subscription _listener;

  static const platform::Registered registration_;
};

}  // namespace brevix
