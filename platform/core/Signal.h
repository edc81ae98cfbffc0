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
// subscribe or unsubscribe from inside a callback: one added meanwhile waits
// for the next raise, one removed meanwhile is not called. A raise allocates
// nothing; listeners removed during a raise are dropped when it ends.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() { state_->Clear(); }

  // Kept until the returned subscription is destroyed.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = Add(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  // Kept for the life of the signal.
  void Listen(Handler handler) { Add(std::move(handler)); }

  void Raise(Args... args) const {
    // Held for the raise: a listener may destroy the signal itself.
    const std::shared_ptr<State> state = state_;
    const RaiseScope scope(*state);
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *state->entries[i];
      if (!entry.removed) entry.handler(args...);
    }
  }

  [[nodiscard]] std::size_t ListenerCount() const {
    std::size_t count = 0;
    for (const auto& entry : state_->entries) count += entry->removed ? 0 : 1;
    return count;
  }
  void Clear() { state_->Clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool removed = false;
  };
  // Entries stay where they are while a raise runs one of them.
  struct State {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    int raising = 0;
    bool removedWhileRaising = false;

    void Remove(std::uint64_t id) {
      for (auto& entry : entries) {
        if (entry->id == id) entry->removed = true;
      }
      Purge();
    }
    void Clear() {
      for (auto& entry : entries) entry->removed = true;
      Purge();
    }
    void Purge() {
      if (raising > 0) {
        removedWhileRaising = true;
        return;
      }
      std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
      removedWhileRaising = false;
    }
  };
  class RaiseScope {
   public:
    explicit RaiseScope(State& state) : state_(state) { ++state_.raising; }
    ~RaiseScope() {
      if (--state_.raising == 0 && state_.removedWhileRaising) state_.Purge();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

   private:
    State& state_;
  };

  std::uint64_t Add(Handler handler) {
    const std::uint64_t id = state_->nextId++;
    state_->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
    return id;
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
