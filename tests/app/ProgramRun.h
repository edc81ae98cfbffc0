#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

namespace app::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs `program` with `arguments` (already quoted for the shell) without any
// display to open a window on.
// `prefix` is shell text put before the program, such as limits to run it under.
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& prefix = {}) {
  const std::string command = "unset DISPLAY WAYLAND_DISPLAY; " + prefix + " '" + program + "' " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The built game, run as RunProgram runs it.
inline ProgramRun RunGame(const std::string& arguments, const std::string& prefix = {}) {
  return RunProgram(TS_TIMBERSTONE_PATH, arguments, prefix);
}

// Runs the built game as RunGame does and kills it outright (SIGKILL) `delay`
// after the first line of its output that holds `marker`, so the kill lands
// past a known point of the run however fast the machine is; a run that ends
// before that is left to end. `killed` says whether the kill was sent.
inline ProgramRun RunGameKilledAfter(const std::string& arguments, const std::string& marker,
                                     std::chrono::microseconds delay, bool* killed = nullptr) {
  using Clock = std::chrono::steady_clock;
  ProgramRun run;
  int ends[2];
  if (::pipe(ends) != 0) return run;
  // `exec` makes the game the shell's own process, so the kill reaches it.
  const std::string command =
      "unset DISPLAY WAYLAND_DISPLAY; exec '" + std::string(TS_TIMBERSTONE_PATH) + "' " + arguments + " 2>&1";
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  std::optional<Clock::time_point> killAt;
  bool sent = false;
  char buffer[512];
  for (;;) {
    if (killAt && !sent) {
      const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(*killAt - Clock::now()).count();
      pollfd readable{ends[0], POLLIN, 0};
      // ppoll waits to the microsecond, where poll would round the aim to whole milliseconds.
      const timespec wait{static_cast<time_t>(std::max<long long>(left, 0) / 1000000000),
                          static_cast<long>(std::max<long long>(left, 0) % 1000000000)};
      if (left <= 0 || ::ppoll(&readable, 1, &wait, nullptr) == 0) {
        ::kill(pid, SIGKILL);
        sent = true;
        continue;
      }
    }
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(got));
    if (!killAt && run.output.find(marker) != std::string::npos) killAt = Clock::now() + delay;
  }
  ::close(ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (killed != nullptr) *killed = sent;
  return run;
}

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace app::testing
