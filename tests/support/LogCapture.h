/*
 * Collects the entries the log reports during a test so that the test can query them by text or
 * level. The constructor registers a listener that appends under the mutex. The queries take their
 * copy through Entries(), which locks the same mutex, and then scan it unlocked.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace platform::testing {

// Records the log while it lives and keeps expected warnings off stderr.
// Entries may arrive from worker threads, so the record is guarded and read as a copy.
class LogCapture {
 public:
  LogCapture() {
    handle_ = Log::AddListener([this](const LogEntry& entry) {
      std::lock_guard lock(mutex_);
      entries_.push_back(entry);
    });
    Log::SetEcho(false);
  }
  ~LogCapture() {
    Log::RemoveListener(handle_);
    Log::SetEcho(true);
  }
  // The registered listener holds this object's address, and a copy would remove the same handle a
  // second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogEntry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  [[nodiscard]] std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    // The loop keeps the returned copy alive to its end, so entries arriving meanwhile cannot
    // disturb it.
    for (const LogEntry& entry : Entries()) messages.push_back(entry.message);
    return messages;
  }
  [[nodiscard]] std::vector<std::string> MessagesStartingWith(std::string_view prefix) const {
    std::vector<std::string> messages;
    for (const LogEntry& entry : Entries()) {
      if (entry.message.starts_with(prefix)) messages.push_back(entry.message);
    }
    return messages;
  }
  [[nodiscard]] int Count(LogLevel level) const {
    int count = 0;
    for (const LogEntry& entry : Entries()) count += entry.level == level ? 1 : 0;
    return count;
  }
  [[nodiscard]] bool Mentions(std::string_view text) const {
    for (const LogEntry& entry : Entries()) {
      if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  int handle_ = 0;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace platform::testing
