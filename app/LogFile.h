#pragma once

#include <filesystem>
#include <fstream>

namespace app {

// Writes every log entry to a file in the user data folder for as long as it
// lives, in place of the console echo.
class LogFile {
 public:
  static constexpr const char* kFileName = "timberstone.log";

  explicit LogFile(const std::filesystem::path& folder);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  std::ofstream file_;
  int listener_ = 0;
};

}  // namespace app
