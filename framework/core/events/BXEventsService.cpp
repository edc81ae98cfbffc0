/*
 * Keeps one immutable listener set per event key and dispatches broadcasts to it. Adding or
 * removing replaces the set in the table rather than editing it, so a broadcast under way keeps
 * the set it started with. The first listener fixes an event's signature until the last one is
 * gone. Callbacks arrive type-erased as a ListenerChange, and the none key is ignored throughout.
 */
#include "framework/core/events/BXEventsService.h"

#include "framework/core/context/BXDebug.h"
#include "framework/core/text/Format.h"

namespace brevix {

namespace {

using events_detail::ListenerChange;
using events_detail::ListenerSet;

constexpr const char* kAddSignature =
    "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type {1} and "
    "listener being added has type {2}";
constexpr const char* kRemoveFromNull =
    "Attempting to remove listener with for event type \"{0}\" but current listener is null.";
constexpr const char* kRemoveSignature =
    "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have type {1} "
    "and listener being removed has type {2}";
constexpr const char* kBroadcastSignature =
    "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.";

using EventTable = std::unordered_map<BXEvent, std::shared_ptr<const ListenerSet>>;

void Add(EventTable& table, const BXEvent& event, const ListenerChange& change) {
  if (event.IsNone()) return;
  // A new event gets a null entry here, so the signature test is skipped and Added builds the
  // first set from null.
  auto& listeners = table[event];
  // With a BXCallback<int> listening, adding a BXCallback<> throws and leaves the existing set as
  // it was.
  if (listeners != nullptr && listeners->Signature() != change.Signature()) {
    throw BXListenerException(
        Format(kAddSignature, event.ToString(), listeners->SignatureName(), change.SignatureName()));
  }
  // Stores the new set over the old one; a broadcast holding the old set is not affected.
  listeners = change.Added(listeners.get());
}

// Removes the last occurrence; false when the entry holds listeners of another type.
bool Remove(EventTable& table, const BXEvent& event, const ListenerChange& change, bool strict) {
  if (event.IsNone()) return true;
  auto found = table.find(event);
  // An unknown event counts as already removed, even in strict mode.
  if (found == table.end()) return true;
  if (found->second == nullptr) {
    // Strict is the explicit RemoveListener path, which reports misuse; a scoped subscription
    // passes false and just drops the empty entry.
    if (strict) throw BXListenerException(Format(kRemoveFromNull, event.ToString()));
    table.erase(found);
    return true;
  }
  // Compared before Removed is called, so a change is applied only to a set of its own signature.
  if (found->second->Signature() != change.Signature()) {
    if (strict) {
      throw BXListenerException(
          Format(kRemoveSignature, event.ToString(), found->second->SignatureName(), change.SignatureName()));
    }
    return false;
  }
  found->second = change.Removed(found->second);
  // Dropping the entry with its last listener frees the signature: once the only BXCallback<int>
  // is gone, a BXCallback<> may be added for the same event.
  if (found->second == nullptr) table.erase(found);
  return true;
}

}  // namespace

const platform::Registered IBXEventsService::registration_ =
    platform::Reflect<IBXEventsService>("IBXEventsService").Base<IBXService>().Register();
const platform::Registered BXEventsService::registration_ =
    platform::Reflect<BXEventsService>("BXEventsService").Base<IBXEventsService>().Register();

// The table is held by shared_ptr so that scoped subscriptions can watch it through a weak_ptr.
BXEventsService::BXEventsService() : eventTable(std::make_shared<EventTable>()) {}

void BXEventsService::AddListenerErased(const BXEvent& event, const ListenerChange& change) {
  Add(*eventTable, event, change);
}

void BXEventsService::RemoveListenerErased(const BXEvent& event, const ListenerChange& change) {
  Remove(*eventTable, event, change, true);
}

platform::Subscription BXEventsService::AddScopedListenerErased(const BXEvent& event, const ListenerChange& change) {
  Add(*eventTable, event, change);
  // Add did nothing for the none key, so there is nothing to undo and the subscription is empty.
  if (event.IsNone()) return {};
  // A weak reference lets a subscription outlast the service: lock then gives null and the removal
  // does nothing. A shared one would keep the table alive.
  std::weak_ptr<EventTable> table = eventTable;
  // The change is only borrowed for this call, so the subscription keeps its own clone to remove
  // the listener later.
  std::shared_ptr<const ListenerChange> removal = change.Clone();
  return platform::Subscription([table, event, removal] {
    // Never throws: the entry may have been emptied and refilled with another type meanwhile.
    if (auto live = table.lock()) Remove(*live, event, *removal, false);
  });
}

void BXEventsService::BroadcastErased(const BXEvent& event, std::span<const events_detail::EventArgument> arguments) {
  if (event.IsNone()) return;
  auto found = eventTable->find(event);
  // An event without an entry has no listeners, and broadcasting it is not an error.
  if (found == eventTable->end()) return;
  // The set as it is now: listeners added or removed by a listener count from the next broadcast.
  const std::shared_ptr<const ListenerSet> listeners = found->second;
  // The local shared_ptr keeps the set alive while listeners run, even if one of them removes the
  // last listener and erases the entry. A false result from Dispatch means the arguments do not
  // fit the set's signature, and it is turned into an exception naming the event.
  if (listeners == nullptr || !listeners->Dispatch(event, arguments)) {
    throw BXBroadcastException(Format(kBroadcastSignature, event.ToString()));
  }
}

void BXEventsService::PrintEventTable() const {
  BXDebug::Log("\t\t\t=== MESSENGER PrintEventTable ===");
  // Lines come in the hash table's order, which is unspecified and can change as events are added.
  for (const auto& [event, listeners] : *eventTable) {
    BXDebug::Log("\t\t\t" + event.ToString() + "\t\t" + (listeners != nullptr ? listeners->SignatureName() : "null"));
  }
  BXDebug::Log("\n");
}

}  // namespace brevix
