#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/core/Signal.h"

namespace brevix {

// The listening side of a service's event: listeners run synchronously, in
// subscription order, each raise walking the list as it stood when the raise
// began; raising with no listener does nothing. A listener stays until its
// subscription is reset or destroyed, so a listener that can die before the
// service holds its subscription and never dangles.
template <class... Args>
class ServiceEvent {
 public:
  using Handler = std::function<void(Args...)>;

  ServiceEvent(const ServiceEvent&) = delete;
  ServiceEvent& operator=(const ServiceEvent&) = delete;

  [[nodiscard]] platform::Subscription Subscribe(Handler handler) { return signal_.Subscribe(std::move(handler)); }
  static void Unsubscribe(platform::Subscription& subscription) { subscription.Reset(); }
  [[nodiscard]] std::size_t ListenerCount() const { return signal_.ListenerCount(); }

 protected:
  ServiceEvent() = default;
  ~ServiceEvent() = default;

  platform::Signal<Args...> signal_;
};

// The owner's side: only the service that owns the event raises it.
template <class... Args>
class ServiceEventSource final : public ServiceEvent<Args...> {
 public:
  ServiceEventSource() = default;

  void Raise(Args... args) const { this->signal_.Raise(args...); }
};

}  // namespace brevix
