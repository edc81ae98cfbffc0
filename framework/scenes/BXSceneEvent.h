#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "framework/core/keys/BXScene.h"
#include "platform/core/Signal.h"

namespace brevix {

// The listening side of a scene-service event. Listeners run synchronously,
// in subscription order, each raise walking the list as it stood when the
// raise began; raising with no listener does nothing. A listener stays until
// its subscription is unsubscribed, reset or destroyed, so a listener that
// can die before the service holds its subscription and never dangles.
class BXSceneEvent {
 public:
  using Handler = std::function<void(const BXScene&)>;

  BXSceneEvent(const BXSceneEvent&) = delete;
  BXSceneEvent& operator=(const BXSceneEvent&) = delete;

  [[nodiscard]] platform::Subscription Subscribe(Handler handler) { return signal_.Subscribe(std::move(handler)); }
  static void Unsubscribe(platform::Subscription& subscription) { subscription.Reset(); }
  [[nodiscard]] std::size_t ListenerCount() const { return signal_.ListenerCount(); }

 protected:
  BXSceneEvent() = default;
  ~BXSceneEvent() = default;

  platform::Signal<const BXScene&> signal_;
};

// The owner's side: only the service that owns the event raises it.
class BXSceneEventSource final : public BXSceneEvent {
 public:
  BXSceneEventSource() = default;

  void Raise(const BXScene& scene) const { signal_.Raise(scene); }
};

}  // namespace brevix
