#include "app/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace app {

namespace {

std::string Line(const platform::LogEntry& entry) {
  std::string line = "[" + std::string(platform::ToString(entry.level)) + "] " + entry.message;
  if (!entry.context.empty()) line += " (" + entry.context + ')';
  return line + '\n';
}

bool WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Moves the last run's log aside. Only a plain file is moved: a link or a
// folder in its place is left for the open below to refuse.
void KeepPrevious(const std::filesystem::path& log, const std::filesystem::path& previous) {
  struct stat info {};
  if (::lstat(log.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::rename(log.c_str(), previous.c_str());
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& folder) : path_(folder / kFileName) {
  KeepPrevious(path_, folder / kPreviousFileName);
  descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor_ < 0) {
    const int error = errno;
    GiveUp(error == ELOOP ? "it is a symbolic link" : std::strerror(error), {});
  } else {
    platform::Log::SetEcho(false);
  }
  listener_ = platform::Log::AddListener([this](const platform::LogEntry& entry) { Write(entry); });
}

LogFile::~LogFile() {
  platform::Log::RemoveListener(listener_);
  if (descriptor_ >= 0) ::close(descriptor_);
  platform::Log::SetEcho(true);
}

void LogFile::Write(const platform::LogEntry& entry) {
  if (entry.level == platform::LogLevel::Error || entry.level == platform::LogLevel::Exception) ++errors_;
  if (descriptor_ < 0) return;
  const std::string line = Line(entry);
  if (!WriteAll(descriptor_, line)) GiveUp(std::strerror(errno), line);
}

void LogFile::GiveUp(const std::string& why, const std::string& pending) {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  std::fprintf(stderr, "Timberstone: the log file %s cannot be written (%s); log lines go to stderr only\n",
               path_.c_str(), why.c_str());
  // The entry being written when the file failed was not echoed: the echo was still off.
  if (!pending.empty()) std::fputs(pending.c_str(), stderr);
  std::fflush(stderr);
  platform::Log::SetEcho(true);
}

}  // namespace app
