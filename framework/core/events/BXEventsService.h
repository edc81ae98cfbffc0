#pragma once

#include <memory>
#include <unordered_map>

#include "framework/core/events/BXEventsExceptions.h"
#include "framework/core/events/IBXEventsService.h"
#include "platform/core/Object.h"

namespace brevix {

// The messenger of a run, bound under IBXEventsService. Listeners may add or
// remove listeners and broadcast (nested) from inside a call; an error thrown
// by a listener ends the broadcast and reaches the broadcaster.
class BXEventsService final : public platform::Object, public IBXEventsService {
 public:
  BXEventsService();

  // Logs the table: a title line, then one line per event with its callback type.
  void PrintEventTable() const;

 protected:
  void AddListenerErased(const BXEvent& event, const events_detail::ListenerChange& change) override;
  void RemoveListenerErased(const BXEvent& event, const events_detail::ListenerChange& change) override;
  platform::Subscription AddScopedListenerErased(const BXEvent& event,
                                                 const events_detail::ListenerChange& change) override;
  void BroadcastErased(const BXEvent& event, std::span<const events_detail::EventArgument> arguments) override;

 private:
  // Keys compare by id within the one key class; an entry is removed with its last listener.
  using EventTable = std::unordered_map<BXEvent, std::shared_ptr<const events_detail::ListenerSet>>;

  // Shared with scoped subscriptions, which must not outlive it.
  std::shared_ptr<EventTable> eventTable;

  static const platform::Registered registration_;
};

}  // namespace brevix
