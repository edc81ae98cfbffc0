// Frames per second of level 1 in the game's window at 540 x 960, HUD and
// all, on Mesa's software renderer under a private Xvfb: the player bot is
// brought headless to a point of the playthrough (a second into the first
// task; the last task with every other building at its top level), then the
// window opens and frames of its play are timed on the wall clock, unpaced
// and without vsync. The game keeps its fixed frame time, so it plays as the
// headless cases do. fps counts the game's share of each frame; the bot's own
// is the bot_ms counter. Mesa spreads its work over the cores, so a loaded
// machine slows it more than the headless figures; run it with
// --benchmark_repetitions=3 and read the median.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>

#include "XvfbDisplay.h"
#include "bench/support/level/LevelBuildings.h"
#include "bench/support/level/LevelRun.h"
#include "bench/support/level/TimedBot.h"
#include "platform/core/Engine.h"
#include "platform/render/gl/GameWindow.h"

namespace {

// Frames drawn in the window before the timing starts: textures and glyphs are loaded as they are first drawn.
constexpr std::int64_t kFirstFrames = 30;

void BM_WindowedFrame(benchmark::State& state, bench::PlayPhase phase) {
  const platform::testing::XvfbDisplay display;
  if (!display.Running()) {
    state.SkipWithError(display.Problem().c_str());
    return;
  }
  const bench::QuietRun run("timberstone-bench-level-window");
  auto game = bench::StartGame(run.Folder());
  bench::TimedBot bot(*game);
  if (!bot.PlayTo(phase)) {
    state.SkipWithError(("the bot did not get there: " + bot.Bot().Where()).c_str());
    return;
  }
  platform::GameWindowSettings settings;
  settings.window.width = 540;
  settings.window.height = 960;
  settings.window.vsync = false;
  settings.paceFrames = false;
  settings.console = &game->GetRuntime().Console();
  settings.events = &game->GetRuntime().Events();
  std::unique_ptr<platform::GameWindow> window;
  try {
    window = std::make_unique<platform::GameWindow>(game->GetEngine(), settings);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  for (std::int64_t frame = 0; frame < kFirstFrames; ++frame) bot.Step();
  double gameSeconds = 0.0;
  double botSeconds = 0.0;
  for (auto _ : state) {
    const bench::FrameCost cost = bot.Step();
    state.SetIterationTime(cost.GameSeconds());
    gameSeconds += cost.GameSeconds();
    botSeconds += cost.botSeconds;
  }
  const platform::RenderStats& drawn = window->LastStats();
  state.counters["fps"] = gameSeconds > 0.0 ? static_cast<double>(state.iterations()) / gameSeconds : 0.0;
  state.counters["bot_ms"] = benchmark::Counter(botSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["draw_calls"] = drawn.drawCalls;
  state.counters["shapes_drawn"] = drawn.instances;
  state.counters["shapes_culled"] = drawn.culled;
  state.counters["canvas_elements"] = drawn.canvasElements;
  state.counters["buildings_built"] = bench::TakeCensus().buildingsBuilt;
  state.counters["errors"] = static_cast<double>(game->GetEngine().ErrorCount());
  // The scenes go before the window, which their canvases and renderers are drawn by.
  game->GetEngine().DestroyEverything();
  window.reset();
}
BENCHMARK_CAPTURE(BM_WindowedFrame, start, bench::PlayPhase::Start)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowedFrame, built, bench::PlayPhase::Built)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
