#pragma once

#include <array>
#include <span>
#include <type_traits>

#include "framework/core/events/BXCallback.h"
#include "framework/core/events/ListenerSet.h"
#include "framework/core/injection/IBXInjectable.h"
#include "platform/core/Signal.h"

namespace brevix {

// The typed event messenger: listeners registered for an event key are
// called, in registration order, with the key and up to four arguments of
// the types they were registered with. The argument types are always named
// (AddListener<BXTag, int>, Broadcast<BXTag, int>), so a literal never picks a
// type by accident; a listener taking a base class (or a pointer to one) also
// takes a broadcast of a derived class. A None key is ignored everywhere.
class IBXEventsService : public virtual IBXService {
 public:
  // Raises BXListenerException when the event's listeners have another callback type.
  template <class... A>
  void AddListener(const BXEvent& event, const std::type_identity_t<BXCallback<A...>>& handler) {
    AddListenerErased(event, events_detail::TypedListenerChange<A...>(handler));
  }
  // Removes the handler's last registration. Raises BXListenerException when the
  // event has an entry without listeners or listeners of another callback type.
  template <class... A>
  void RemoveListener(const BXEvent& event, const std::type_identity_t<BXCallback<A...>>& handler) {
    RemoveListenerErased(event, events_detail::TypedListenerChange<A...>(handler));
  }
  // Adds the handler for as long as the returned subscription lives (for
  // listeners that can be destroyed before the messenger).
  template <class... A>
  [[nodiscard]] platform::Subscription AddScopedListener(const BXEvent& event,
                                                         const std::type_identity_t<BXCallback<A...>>& handler) {
    return AddScopedListenerErased(event, events_detail::TypedListenerChange<A...>(handler));
  }
  // Calls every listener of the event, as the list stood when the broadcast
  // began. No listener: nothing. Raises BXBroadcastException, calling nobody,
  // when the listeners cannot take the arguments.
  template <class... A>
  void Broadcast(const BXEvent& event, const std::type_identity_t<A>&... arguments) {
    const std::array<events_detail::EventArgument, sizeof...(A)> erased{events_detail::Erase<A>(arguments)...};
    BroadcastErased(event, erased);
  }

 protected:
  virtual void AddListenerErased(const BXEvent& event, const events_detail::ListenerChange& change) = 0;
  virtual void RemoveListenerErased(const BXEvent& event, const events_detail::ListenerChange& change) = 0;
  virtual platform::Subscription AddScopedListenerErased(const BXEvent& event,
                                                         const events_detail::ListenerChange& change) = 0;
  virtual void BroadcastErased(const BXEvent& event, std::span<const events_detail::EventArgument> arguments) = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
