#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

// A folder of this process's own for the readers that take files, in memory
// when the system has a memory file system; removed at exit.
class Scratch {
 public:
  static Scratch& Instance() {
    static Scratch scratch;
    return scratch;
  }

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

  // Writes `contents` to `key` under the root, creating its folder.
  std::filesystem::path Write(const std::string& key, std::string_view contents) const {
    const std::filesystem::path file = root_ / key;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return file;
  }

 private:
  Scratch() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    root_ = base / ("ts-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path root_;
};

inline std::string_view Text(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
