#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace app {

// Writes every log entry to a file in the user data folder for as long as it
// lives, in place of the console echo. The previous run's log, the one that
// tells why that run ended, is kept beside it. A log that cannot be opened or
// written (a read-only or full folder, a folder or a link in its place) is said
// once on stderr, and the echo stays on so that nothing logged is lost.
class LogFile {
 public:
  static constexpr const char* kFileName = "timberstone.log";
  static constexpr const char* kPreviousFileName = "timberstone.log.1";

  explicit LogFile(const std::filesystem::path& folder);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] bool Writing() const { return descriptor_ >= 0; }
  // Error and exception entries seen while it lived.
  [[nodiscard]] std::int64_t ErrorCount() const { return errors_; }

 private:
  void Write(const platform::LogEntry& entry);
  void GiveUp(const std::string& why, const std::string& pending);

  std::filesystem::path path_;
  int descriptor_ = -1;
  int listener_ = 0;
  std::int64_t errors_ = 0;
};

}  // namespace app
