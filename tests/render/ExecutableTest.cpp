/*
 * Runs the built program as a child process and judges it by its exit code, its output and the
 * files it writes. Each command line goes through the shell, with a freshly emptied folder as user
 * data where the program is expected to run. The screenshot test also needs a virtual X display.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "XvfbDisplay.h"
#include "platform/render/gl/Image.h"

namespace platform::testing {
namespace {

struct ProgramRun {
  // Stays -1 when the pipe cannot be opened, and is also -1 when the program did not exit
  // normally, for example after a signal.
  int exitCode = -1;
  std::string output;
};

ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::filesystem::path Scratch(const std::string& name) {
  // Emptied before use, so a picture left by an earlier run cannot pass for a new one.
  const auto folder = std::filesystem::path(TS_TEST_BINARY_DIR) / ("exe-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

const std::string kProgram = TS_TIMBERSTONE_PATH;

// Without any display to talk to, a window could not even be tried: the run
// only succeeds because the headless path opens none.
TEST(Executable, HeadlessRunOpensNoWindowAndPrintsOneLine) {
  const auto data = Scratch("headless");
  const ProgramRun run = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" + kProgram +
                                    "' --headless --frames 20 --data-dir '" + data.string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The command merges stderr into stdout, so the exact comparison also fails on a stray warning.
  EXPECT_EQ(run.output, "Timberstone: running headless, user data in " + data.string() + "\n");
}

TEST(Executable, ScreenshotNeedsFramesAndAWindow) {
  // The first command lacks a frame count, the second has one but asks for no window. Both must
  // end with the usage exit code 2.
  EXPECT_EQ(RunProgram("'" + kProgram + "' --screenshot out.png 2>&1").exitCode, 2);
  EXPECT_EQ(RunProgram("'" + kProgram + "' --headless --screenshot out.png --frames 2 2>&1").exitCode, 2);
}

TEST(Executable, ScreenshotWritesTheWindowAtItsSize) {
  XvfbDisplay xvfb;
  // A machine without Xvfb skips the test, but an installed Xvfb that does not start is a failure.
  if (!xvfb.Installed()) GTEST_SKIP() << xvfb.Problem();
  ASSERT_TRUE(xvfb.Running()) << xvfb.Problem();
  const auto folder = Scratch("screenshot");
  const auto shot = folder / "shot.png";
  const ProgramRun run = RunProgram("'" + kProgram + "' --screenshot '" + shot.string() +
                                    "' --frames 3 --size 300x500 --data-dir '" + folder.string() + "' 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto image = LoadPng(shot);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 300);
  EXPECT_EQ(image->height, 500);
}

}  // namespace
}  // namespace platform::testing
