#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/core/Signal.h"

namespace brevix {

// The listening side of a screen-service event: listeners run synchronously,
// in subscription order, each raise walking the list as it stood when the
// raise began. Raising with no listener does nothing.
template <class... Args>
class BXUIEvent {
 public:
  using Handler = std::function<void(Args...)>;

  BXUIEvent(const BXUIEvent&) = delete;
  BXUIEvent& operator=(const BXUIEvent&) = delete;

  // The handler stays until the subscription is reset or destroyed, which is
  // how a listener unsubscribes.
  [[nodiscard]] platform::Subscription Subscribe(Handler handler) { return signal_.Subscribe(std::move(handler)); }
  [[nodiscard]] std::size_t ListenerCount() const { return signal_.ListenerCount(); }

 protected:
  BXUIEvent() = default;
  ~BXUIEvent() = default;

  platform::Signal<Args...> signal_;
};

// The owner's side: whoever owns it raises it.
template <class... Args>
class BXUIEventSource final : public BXUIEvent<Args...> {
 public:
  BXUIEventSource() = default;

  void Raise(Args... args) const { this->signal_.Raise(args...); }
};

}  // namespace brevix
