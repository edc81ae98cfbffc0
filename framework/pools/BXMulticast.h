#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace brevix {

// A multicast callback as a value: an immutable list of handlers that starts
// with one empty handler, so calling it with no listener does nothing.
// Listeners attach the way the pool callbacks do: read the owner's current
// list, combine it with a handler (+), and hand the result back to the owner.
// Handlers run in list order; a call walks the list it was made on, so a
// handler that replaces the owner's list does not disturb the running call.
template <class... Args>
class BXMulticast {
 public:
  using Handler = std::function<void(Args...)>;

  BXMulticast() : handlers_(std::make_shared<const std::vector<Handler>>(1, Handler([](Args...) {}))) {}

  // This list with `handler` appended.
  [[nodiscard]] friend BXMulticast operator+(const BXMulticast& list, Handler handler) {
    std::vector<Handler> combined = *list.handlers_;
    combined.push_back(std::move(handler));
    return BXMulticast(std::make_shared<const std::vector<Handler>>(std::move(combined)));
  }
  BXMulticast& operator+=(Handler handler) { return *this = *this + std::move(handler); }

  void operator()(Args... args) const {
    const std::shared_ptr<const std::vector<Handler>> handlers = handlers_;
    for (const Handler& handler : *handlers) {
      if (handler) handler(args...);
    }
  }

  // Handlers in the list, the empty first one included.
  [[nodiscard]] std::size_t Count() const { return handlers_->size(); }

 private:
  explicit BXMulticast(std::shared_ptr<const std::vector<Handler>> handlers) : handlers_(std::move(handlers)) {}

  std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace brevix
