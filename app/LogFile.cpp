#include "app/LogFile.h"

#include "platform/core/Log.h"

namespace app {

LogFile::LogFile(const std::filesystem::path& folder) : file_(folder / kFileName, std::ios::trunc) {
  platform::Log::SetEcho(false);
  listener_ = platform::Log::AddListener([this](const platform::LogEntry& entry) {
    file_ << '[' << platform::ToString(entry.level) << "] " << entry.message;
    if (!entry.context.empty()) file_ << " (" << entry.context << ')';
    file_ << '\n';
    file_.flush();
  });
}

LogFile::~LogFile() {
  platform::Log::RemoveListener(listener_);
  platform::Log::SetEcho(true);
}

}  // namespace app
