/*
 * Starts a private Xvfb as a child process and points this process's environment at it. The child
 * reports its display number through a pipe, and only then are the variables set, so they must be
 * in place before SDL opens a window. A failure leaves `pid_` at -1 and a reason in `problem_`.
 */
#include "XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace platform::testing {

namespace {
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}
}  // namespace

XvfbDisplay::XvfbDisplay() {
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) {
    problem_ = "Xvfb is not installed";
    return;
  }
  installed_ = true;
  int channel[2];
  if (pipe(channel) != 0) {
    problem_ = "no pipe for Xvfb";
    return;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string fd = std::to_string(channel[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1600x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit ends the child without running the exit handlers copied
    // from the parent.
    _exit(127);
  }
  // With the parent's write end closed, a child that dies gives end of file at once instead of a
  // 20 second wait.
  close(channel[1]);
  if (child < 0) {
    close(channel[0]);
    problem_ = "cannot start Xvfb";
    return;
  }
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd ready{channel[0], POLLIN, 0};
  while (poll(&ready, 1, 20000) > 0) {
    char c = 0;
    if (read(channel[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(channel[0]);
  if (number.empty()) {
    kill(child, SIGTERM);
    // Reaps the stopped child so that it does not stay behind as a zombie.
    waitpid(child, nullptr, 0);
    problem_ = "Xvfb did not report a display";
    return;
  }
  pid_ = child;
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace platform::testing
