#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

// Where the local stand-ins of outside services put what they would send:
// one JSON object a line, {"service": ..., "call": ..., ...parameters}, in a
// file of the user data folder, each line also written to the debug log.
// Callers never put credentials in a line; they write whether one was set.
class Outbox {
 public:
  // The outbox's file name inside the user data folder.
  static constexpr const char* kFileName = "outbox.jsonl";

  // Appends to `file` (created with its folder when missing). A file that
  // cannot be opened is reported once; lines then reach the debug log only.
  explicit Outbox(std::filesystem::path file);
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  // A line that starts with the service and the call; parameters follow in the order added.
  [[nodiscard]] static nlohmann::ordered_json Line(std::string_view service, std::string_view call);

  // Writes the line, flushed at once, and logs it.
  void Append(const nlohmann::ordered_json& line);

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  std::ofstream stream_;
};

}  // namespace platform
