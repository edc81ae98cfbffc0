#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {

// A data folder of the benchmark's own under the system's temporary folder,
// named with the process id; Emptied() makes it empty, and it is gone at the end.
class FreshFolder {
 public:
  explicit FreshFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {}
  ~FreshFolder() { std::filesystem::remove_all(path_); }
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;

  const std::filesystem::path& Emptied() {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    return path_;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
