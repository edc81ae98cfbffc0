#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace platform::testing {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("ts-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Records the log while it lives and keeps expected warnings off stderr.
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
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogEntry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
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

 private:
  int handle_ = 0;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view contents) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The outbox file's lines, as written.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace platform::testing
