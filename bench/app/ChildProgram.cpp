/*
 * Spawns a child process, hands over its stdout line by line and collects its exit status. The
 * constructor starts the child, ReadLine drains the pipe, and Running, Wait or Kill reaps it. The
 * first of these to reap sets waited_, after which the pid is no longer signalled or looked up,
 * since the system may reuse it.
 */
#include "ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

extern char** environ;

namespace bench {

const char* Program() {
  const char* chosen = std::getenv("TIMBERSTONE_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : TS_TIMBERSTONE_PATH;
}

ChildProgram::ChildProgram(const std::vector<std::string>& arguments, bool readOutput) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(Program()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int ends[2] = {-1, -1};
  if (readOutput && ::pipe2(ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (readOutput) {
    // The copy made by dup2 lacks the close-on-exec flag, so the child keeps its stdout while both
    // original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Taken before the spawn, so that process creation counts in times measured from it.
  startedAt_ = Clock::now();
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or read would never report the end of output after the
  // child exits.
  if (readOutput) {
    ::close(ends[1]);
    output_ = ends[0];
  }
  if (spawned == 0) pid_ = child;
}

ChildProgram::~ChildProgram() {
  if (pid_ > 0 && !waited_) Kill();
  if (output_ >= 0) ::close(output_);
}

std::optional<std::string> ChildProgram::ReadLine() {
  for (;;) {
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (output_ < 0) return std::nullopt;
    char buffer[4096];
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got <= 0) {
      ::close(output_);
      output_ = -1;
      if (pending_.empty()) return std::nullopt;
      // An unterminated last line still counts: "ab\ncd" gives "ab", then "cd", then none.
      return std::exchange(pending_, {});
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool ChildProgram::Running() {
  if (pid_ <= 0 || waited_) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
  waited_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

int ChildProgram::Wait() {
  if (pid_ <= 0) return -1;
  if (!waited_) {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return exitCode_;
}

void ChildProgram::Kill() {
  if (pid_ <= 0 || waited_) return;
  ::kill(pid_, SIGKILL);
  Wait();
}

long ChildProgram::StatusKilobytes(const std::string& field) const {
  if (pid_ <= 0 || waited_) return -1;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) != 0) continue;
    // Extraction skips the padding and stops at the unit, so "VmRSS:   5120 kB" gives 5120.
    std::istringstream value(line.substr(field.size() + 1));
    long kilobytes = -1;
    value >> kilobytes;
    return kilobytes;
  }
  return -1;
}

}  // namespace bench
