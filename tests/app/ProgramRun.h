#pragma once

#include <sys/wait.h>

#include <cstdio>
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

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace app::testing
