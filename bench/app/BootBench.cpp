// The start of the built program as a player meets it, from the spawn: to the
// end of its first frame (the boot scene), and to level 1 in play, headless
// and in a window on a private Xvfb (Mesa's software renderer). The data
// folder is kept from one start to the next, as a returning player's is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "FreshFolder.h"
#include "RunTimes.h"
#include "XvfbDisplay.h"

namespace {

// What the level flow logs in the frame level 1 becomes the active scene.
constexpr const char* kLevelInPlay = "Scene Levels/Level 1 loaded and active";
constexpr auto kLevelTimeout = std::chrono::seconds(60);
// A run that is not stopped at level 1 goes on to this frame at most.
constexpr const char* kEnoughFrames = "100000";

// One start of the game to the end of its first frame, in seconds; negative
// when it could not be started or did not exit 0.
double TimeOneRun(const std::vector<std::string>& arguments) {
  bench::ChildProgram child(arguments, false);
  if (!child.Started()) return -1.0;
  const int exitCode = child.Wait();
  const std::chrono::duration<double> took = bench::ChildProgram::Clock::now() - child.StartedAt();
  return exitCode == 0 ? took.count() : -1.0;
}

// Appends to `text` what the file has gained since `text` was last read from it.
void ReadGrowth(int file, std::string& text) {
  char buffer[4096];
  for (ssize_t got = ::read(file, buffer, sizeof buffer); got > 0; got = ::read(file, buffer, sizeof buffer)) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// One start of the game to the moment its log says level 1 is in play, in
// seconds (the log is written line by line, unbuffered, and watched through
// inotify); negative when the game ended first or took over a minute. The
// game is then killed: what follows is play, not start.
double TimeOneRunToLevel(const std::filesystem::path& data, std::vector<std::string> arguments) {
  const auto log = data / "timberstone.log";
  std::filesystem::remove(log);
  std::filesystem::remove(data / "timberstone.log.1");
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, data.c_str(), IN_CREATE | IN_MODIFY) < 0) {
    if (watch >= 0) ::close(watch);
    return -1.0;
  }
  arguments.insert(arguments.end(), {"--frames", kEnoughFrames, "--data-dir", data.string()});
  bench::ChildProgram child(arguments, false);
  int file = -1;
  std::string written;
  double took = -1.0;
  while (child.Running() && bench::ChildProgram::Clock::now() - child.StartedAt() < kLevelTimeout) {
    pollfd changed{watch, POLLIN, 0};
    ::poll(&changed, 1, 100);
    char events[4096];
    while (::read(watch, events, sizeof events) > 0) {
    }
    if (file < 0) file = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) continue;
    ReadGrowth(file, written);
    if (written.find(kLevelInPlay) != std::string::npos) {
      took = std::chrono::duration<double>(bench::ChildProgram::Clock::now() - child.StartedAt()).count();
      break;
    }
  }
  child.Kill();
  if (file >= 0) ::close(file);
  ::close(watch);
  return took;
}

enum class Shown { Headless, Windowed };

// TimeRuns of the starts `oneRun` makes on one data folder; a windowed start
// gets a private X server, where Mesa's software renderer draws.
void TimeStarts(benchmark::State& state, Shown shown, double (*oneRun)(const std::filesystem::path& data)) {
  std::optional<platform::testing::XvfbDisplay> display;
  if (shown == Shown::Windowed && !display.emplace().Running()) {
    state.SkipWithError(display->Problem().c_str());
    return;
  }
  bench::FreshFolder data("timberstone-bench-app");
  const std::filesystem::path& folder = data.Emptied();
  bench::TimeRuns(
      state, [&] { return oneRun(folder); }, "the game did not start, reach its mark and exit 0");
}

// No window: what tests, benchmarks and servers start.
void BM_BootToFirstFrameHeadless(benchmark::State& state) {
  TimeStarts(state, Shown::Headless, [](const std::filesystem::path& data) {
    return TimeOneRun({"--headless", "--frames", "1", "--data-dir", data.string()});
  });
}
BENCHMARK(BM_BootToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// A window, drawn once.
void BM_BootToFirstFrameWindowed(benchmark::State& state) {
  TimeStarts(state, Shown::Windowed, [](const std::filesystem::path& data) {
    return TimeOneRun({"--frames", "1", "--data-dir", data.string()});
  });
}
BENCHMARK(BM_BootToFirstFrameWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Through the boot, context and UI scenes to level 1 in play, headless.
void BM_BootToLevelHeadless(benchmark::State& state) {
  TimeStarts(state, Shown::Headless,
             [](const std::filesystem::path& data) { return TimeOneRunToLevel(data, {"--headless"}); });
}
BENCHMARK(BM_BootToLevelHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The same in the window, on the wall clock and paced as a player runs it.
void BM_BootToLevelWindowed(benchmark::State& state) {
  TimeStarts(state, Shown::Windowed, [](const std::filesystem::path& data) { return TimeOneRunToLevel(data, {}); });
}
BENCHMARK(BM_BootToLevelWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
