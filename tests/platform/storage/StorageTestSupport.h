#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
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
            ("ts-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Every entry of the folder, by file name.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Records the log while it lives and keeps expected warnings off stderr.
class LogCapture {
 public:
  LogCapture() {
    handle_ = Log::AddListener([this](const LogEntry& entry) { entries_.push_back(entry); });
    Log::SetEcho(false);
  }
  ~LogCapture() {
    Log::RemoveListener(handle_);
    Log::SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogEntry>& Entries() const { return entries_; }
  [[nodiscard]] int Count(LogLevel level) const {
    int count = 0;
    for (const LogEntry& entry : entries_) count += entry.level == level ? 1 : 0;
    return count;
  }
  [[nodiscard]] bool Mentions(std::string_view text) const {
    for (const LogEntry& entry : entries_) {
      if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() { entries_.clear(); }

 private:
  int handle_ = 0;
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

}  // namespace platform::testing
