#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

// A client made on first use, at most once however many threads ask at the
// same moment. The made client is read without locking; only its creation
// takes the lock, and the test is repeated under it.
template <class Client>
class LazyClient {
 public:
  LazyClient() = default;
  LazyClient(const LazyClient&) = delete;
  LazyClient& operator=(const LazyClient&) = delete;

  // The client, made by `make()` (returning std::unique_ptr<Client>) when there is none yet.
  template <class Make>
  Client& Get(Make&& make) {
    if (Client* client = client_.load(std::memory_order_acquire)) return *client;
    std::lock_guard lock(mutex_);
    if (Client* client = client_.load(std::memory_order_relaxed)) return *client;
    owned_ = std::forward<Make>(make)();
    client_.store(owned_.get(), std::memory_order_release);
    return *owned_;
  }

  [[nodiscard]] bool IsMade() const { return client_.load(std::memory_order_acquire) != nullptr; }

 private:
  std::mutex mutex_;
  std::unique_ptr<Client> owned_;
  std::atomic<Client*> client_{nullptr};
};

}  // namespace platform
