#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XvfbDisplay.h"

extern char** environ;

namespace {

// The program measured: the one built beside this benchmark, or the one
// TIMBERSTONE_PROGRAM names (to set two builds side by side in one run).
const char* Program() {
  const char* chosen = std::getenv("TIMBERSTONE_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : TS_TIMBERSTONE_PATH;
}

// One start of the game to the end of its first frame, in seconds; negative
// when it could not be started or did not exit 0.
double TimeOneRun(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(Program()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  waitpid(child, &status, 0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1.0;
}

// The process's own time from start to exit; the minimum is what the program
// costs, the median what a busy machine makes of it.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
  std::vector<double> runs;
  for (auto _ : state) {
    const double took = TimeOneRun(arguments);
    if (took < 0.0) {
      state.SkipWithError("the game did not start and exit 0");
      return;
    }
    state.SetIterationTime(took);
    runs.push_back(took);
  }
  std::sort(runs.begin(), runs.end());
  state.counters["min_ms"] = runs.front() * 1e3;
  state.counters["median_ms"] = runs[runs.size() / 2] * 1e3;
}

struct DataFolder {
  DataFolder() : path(std::filesystem::temp_directory_path() / ("timberstone-bench-app-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~DataFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// No window: what tests, benchmarks and servers start.
void BM_BootToFirstFrameHeadless(benchmark::State& state) {
  const DataFolder data;
  TimeRuns(state, {"--headless", "--frames", "1", "--data-dir", data.path.string()});
}
BENCHMARK(BM_BootToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// A window on a private X server, drawn once by Mesa's software renderer.
void BM_BootToFirstFrameWindowed(benchmark::State& state) {
  const platform::testing::XvfbDisplay display;
  if (!display.Running()) {
    state.SkipWithError(display.Problem().c_str());
    return;
  }
  const DataFolder data;
  TimeRuns(state, {"--frames", "1", "--data-dir", data.path.string()});
}
BENCHMARK(BM_BootToFirstFrameWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
