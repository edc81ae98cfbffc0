#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Removes its listener when destroyed or reset; movable, not copyable.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
  Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (remove_) std::exchange(remove_, nullptr)();
  }
  [[nodiscard]] bool IsActive() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

// A multicast callback list. Listeners run synchronously in subscription order;
// a raise walks the list as it was when the raise began, so listeners may
// subscribe or unsubscribe from inside a callback.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // Kept until the returned subscription is destroyed.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = Add(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) Remove(*state, id);
    });
  }

  // Kept for the life of the signal.
  void Listen(Handler handler) { Add(std::move(handler)); }

  void Raise(Args... args) const {
    const auto snapshot = state_->entries;
    for (const auto& entry : snapshot) {
      if (!IsRemoved(entry.id)) entry.handler(args...);
    }
  }

  [[nodiscard]] std::size_t ListenerCount() const { return state_->entries.size(); }
  void Clear() { state_->entries.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  struct State {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
  };

  std::uint64_t Add(Handler handler) {
    const std::uint64_t id = state_->nextId++;
    state_->entries.push_back({id, std::move(handler)});
    return id;
  }

  static void Remove(State& state, std::uint64_t id) {
    std::erase_if(state.entries, [id](const Entry& e) { return e.id == id; });
  }

  [[nodiscard]] bool IsRemoved(std::uint64_t id) const {
    for (const auto& entry : state_->entries) {
      if (entry.id == id) return false;
    }
    return true;
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
