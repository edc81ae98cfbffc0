#include "platform/services/Outbox.h"

#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {
bool EndsMidLine(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return in && last != '\n';
}
}  // namespace

Outbox::Outbox(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code code;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), code);
  stream_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
  if (!stream_) {
    Log::Error("Outbox " + file_.string() + " could not be opened; what the services send is only logged");
    return;
  }
  // A run killed mid-line leaves a torn last line: the next record starts on
  // a line of its own instead of being glued onto it.
  if (EndsMidLine(file_)) stream_ << '\n' << std::flush;
}

nlohmann::ordered_json Outbox::Line(std::string_view service, std::string_view call) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["service"] = service;
  line["call"] = call;
  return line;
}

void Outbox::Append(const nlohmann::ordered_json& line) {
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  bool failedNow = false;
  {
    std::lock_guard lock(mutex_);
    if (stream_.is_open()) {
      stream_ << text << '\n' << std::flush;
      if (!stream_) {
        // Reported once: later lines go to the log only.
        stream_.close();
        failedNow = true;
      }
    }
  }
  Log::Info("Outbox: " + text);
  if (failedNow)
    Log::Error("Outbox " + file_.string() + " could not be written; what the services send is only logged");
}

}  // namespace platform
