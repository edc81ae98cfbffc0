#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The game program under measurement: the one built beside this benchmark,
// or the one TIMBERSTONE_PROGRAM names (to set two builds side by side in one
// run).
[[nodiscard]] const char* Program();

// One start of the program with `arguments`, its stderr thrown away and its
// stdout read line by line (or thrown away too). It is killed outright
// (SIGKILL) if it still runs when this object goes.
class ChildProgram {
 public:
  using Clock = std::chrono::steady_clock;

  ChildProgram(const std::vector<std::string>& arguments, bool readOutput);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  [[nodiscard]] bool Started() const { return pid_ > 0; }
  [[nodiscard]] pid_t Pid() const { return pid_; }
  [[nodiscard]] Clock::time_point StartedAt() const { return startedAt_; }
  // The next line of its output, without the newline; none at its end.
  [[nodiscard]] std::optional<std::string> ReadLine();
  // False once it has ended (it is then waited for).
  [[nodiscard]] bool Running();
  // Waits for it to end; its exit status, or -1 when it was killed by a signal.
  int Wait();
  // Kills it outright and waits for it.
  void Kill();
  // A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
  [[nodiscard]] long StatusKilobytes(const std::string& field) const;

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
  bool waited_ = false;
  int exitCode_ = -1;
  Clock::time_point startedAt_{};
};

}  // namespace bench
