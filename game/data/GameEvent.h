#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "framework/core/events/BXCallback.h"
#include "framework/core/events/BXEvent.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/keys/BXKeyRow.h"
#include "platform/core/Signal.h"

namespace game {

// An event key bound to the argument types its listeners take, in order, so
// that a sender and its listeners cannot disagree on them: the messenger
// refuses a broadcast whose types its listeners do not take.
template <class... A>
class GameEvent {
 public:
  using Callback = brevix::BXCallback<A...>;
  static constexpr std::size_t ArgumentCount = sizeof...(A);

  constexpr GameEvent(brevix::BXKeyRow<brevix::BXEvent> key, std::array<std::string_view, sizeof...(A)> argumentNames)
      : key_(key), argumentNames_(argumentNames) {}

  [[nodiscard]] const brevix::BXEvent& Key() const { return key_.Get(); }
  [[nodiscard]] constexpr std::span<const std::string_view> ArgumentNames() const { return argumentNames_; }

  void Broadcast(brevix::IBXEventsService& events, const A&... arguments) const {
    events.Broadcast<A...>(key_.Get(), arguments...);
  }
  void AddListener(brevix::IBXEventsService& events, const Callback& handler) const {
    events.AddListener<A...>(key_.Get(), handler);
  }
  void RemoveListener(brevix::IBXEventsService& events, const Callback& handler) const {
    events.RemoveListener<A...>(key_.Get(), handler);
  }
  // For listeners that can be destroyed before the messenger.
  [[nodiscard]] platform::Subscription AddScopedListener(brevix::IBXEventsService& events,
                                                         const Callback& handler) const {
    return events.AddScopedListener<A...>(key_.Get(), handler);
  }

 private:
  brevix::BXKeyRow<brevix::BXEvent> key_;
  std::array<std::string_view, sizeof...(A)> argumentNames_;
};

}  // namespace game
