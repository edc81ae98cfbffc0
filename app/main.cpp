#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/LogFile.h"
#include "game/automation/AutoPlayer.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/automation/MilestoneWatcher.h"
#include "game/root/Game.h"
#include "platform/core/UserDataFolder.h"
#include "platform/render/window/WindowLayer.h"
#include "platform/storage/FolderLock.h"

namespace {

// Exit codes, as the README lists them.
constexpr int kExitRunFailed = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitDataFolderUnusable = 3;

// A headless run without a frame count ends with its input script, when it has one;
// a run with the player bot ends when the bot is done, or at the frame count.
void RunLoop(platform::Engine& engine, const std::optional<std::int64_t>& frames,
             const game::InputScriptPlayer* endsWith = nullptr, const game::AutoPlayer* bot = nullptr) {
  if (bot != nullptr) {
    for (std::int64_t frame = 0; !engine.QuitRequested() && !bot->Finished() && (!frames || frame < *frames); ++frame) {
      engine.Step();
    }
  } else if (frames) {
    engine.RunFrames(*frames);
  } else {
    while (!engine.QuitRequested() && (endsWith == nullptr || !endsWith->Finished())) engine.Step();
  }
}

std::unique_ptr<game::AutoPlayer> StartBot(game::Game& game, const app::CommandLine& line) {
  if (!line.autoplay) return nullptr;
  return std::make_unique<game::AutoPlayer>(game.GetEngine(), game.GetRuntime().Events(),
                                            static_cast<int>(*line.autoplay));
}

// The bot's own verdict: every playthrough made, or where it stopped.
int BotOutcome(const game::AutoPlayer* bot) {
  if (bot == nullptr) return 0;
  std::int64_t total = 0;
  for (const std::int64_t frames : bot->RunFrames()) total += frames;
  if (!bot->Failed() && bot->Finished()) {
    std::printf("Timberstone: autoplay made %d playthrough%s in %lld frames\n", bot->RunsDone(),
                bot->RunsDone() == 1 ? "" : "s", static_cast<long long>(total));
    std::fflush(stdout);
    return 0;
  }
  const std::string outcome = bot->Failed() ? "was stuck (" + bot->Failure() + ")" : "ran out of frames";
  std::fprintf(stderr, "Timberstone: autoplay %s after %d playthrough%s, at %s\n", outcome.c_str(), bot->RunsDone(),
               bot->RunsDone() == 1 ? "" : "s", bot->Where().c_str());
  return kExitRunFailed;
}

std::unique_ptr<game::InputScriptPlayer> PlayScript(game::Game& game, std::optional<game::InputScript>& script) {
  if (!script) return nullptr;
  return std::make_unique<game::InputScriptPlayer>(game.GetEngine(), game.GetRuntime().Events(), std::move(*script));
}

platform::RuntimeSettings GameSettings(const app::CommandLine& line, const std::filesystem::path& dataFolder,
                                       double fixedFrameTime) {
  platform::RuntimeSettings settings;
  settings.assetsRoot = *line.assets;
  settings.userDataFolder = dataFolder;
  settings.engine.fixedFrameTime = fixedFrameTime;
  // The stand-in of the remote configuration service serves this file when it is there.
  if (const auto served = dataFolder / "remote-config.json"; std::filesystem::is_regular_file(served)) {
    settings.remoteConfigFile = served;
  }
  return settings;
}

// A headless run is a check that the game starts and plays: one that could
// not start, or reported errors on the way, must not pass for a good one.
int HeadlessOutcome(game::Game& game, const app::LogFile& log) {
  const auto& boot = game.BootLoad();
  if (boot && boot->Failed()) {
    std::fprintf(stderr, "Timberstone: the game could not start: %s\n", boot->Error()->what());
    return kExitRunFailed;
  }
  const std::int64_t errors = std::max(log.ErrorCount(), game.GetEngine().ErrorCount());
  if (errors > 0) {
    std::fprintf(stderr, "Timberstone: %lld error%s reported during the run; see %s\n", static_cast<long long>(errors),
                 errors == 1 ? " was" : "s were", log.Path().c_str());
    return kExitRunFailed;
  }
  return 0;
}

// No window and no GL context: the same boot and frames on a fixed clock.
int RunHeadless(const app::CommandLine& line, const std::filesystem::path& dataFolder, const app::LogFile& log,
                std::optional<game::InputScript> script) {
  game::Game game(GameSettings(line, dataFolder, platform::EngineSettings{}.fixedFrameTime));
  const auto player = PlayScript(game, script);
  const auto bot = StartBot(game, line);
  std::printf("Timberstone: running headless, user data in %s\n", dataFolder.c_str());
  std::fflush(stdout);
  RunLoop(game.GetEngine(), line.frames, player.get(), bot.get());
  if (player && player->Failed()) return kExitRunFailed;
  if (const int outcome = BotOutcome(bot.get()); outcome != 0) return outcome;
  return HeadlessOutcome(game, log);
}

// Video drivers that draw into memory only: a screenshot can be taken there,
// but a player would be left with a game running where nobody sees it.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// At each milestone the frame being made is written to the folder as <milestone>.png.
std::unique_ptr<game::MilestoneWatcher> WatchMilestones(game::Game& game, const app::CommandLine& line,
                                                        platform::IGameWindow& window, bool& written) {
  if (!line.milestoneShots) return nullptr;
  return std::make_unique<game::MilestoneWatcher>(
      game.GetEngine(), [&window, &written, folder = *line.milestoneShots](game::Milestone milestone) {
        const std::filesystem::path file = folder / (std::string(game::MilestoneName(milestone)) + ".png");
        const std::int64_t frame = window.FramesDrawn() + 1;
        std::printf("Timberstone: milestone %s at frame %lld, screenshot %s\n", game::MilestoneName(milestone).data(),
                    static_cast<long long>(frame), file.c_str());
        std::fflush(stdout);
        window.SaveFrame(frame, file, [&written](bool ok) { written = written && ok; });
      });
}

int RunWindowed(const app::CommandLine& line, const std::filesystem::path& dataFolder,
                std::optional<game::InputScript> script) {
  // A screenshot is of a known frame and the milestones' of a run that can be
  // made again, so their frames run on the fixed clock: with the bot, the same
  // run as a headless one.
  const bool fixedClock = line.screenshot || line.milestoneShots;
  // Nobody need watch one known screenshot, nor the bot playing to its milestones.
  const bool unattended = line.screenshot || (line.milestoneShots && line.autoplay);
  game::Game game(GameSettings(line, dataFolder, fixedClock ? platform::EngineSettings{}.fixedFrameTime : 0.0));
  // The window's libraries are loaded only now, from the window layer beside the program.
  const std::filesystem::path layer = (app::ExecutablePath().parent_path() / TS_WINDOW_LAYER).lexically_normal();
  platform::GameWindowSettings settings;
  settings.window.width = line.width;
  settings.window.height = line.height;
  settings.paceFrames = !unattended;
  settings.assetsRoot = game.GetRuntime().Settings().assetsRoot;
  settings.console = &game.GetRuntime().Console();
  settings.events = &game.GetRuntime().Events();
  bool written = true;
  bool scriptFailed = false;
  int botOutcome = 0;
  try {
    const auto window = platform::OpenGameWindow(layer, game.GetEngine(), settings);
    if (const std::string driver = window->VideoDriver(); !unattended && ShowsNothing(driver)) {
      std::fprintf(stderr,
                   "Timberstone: there is no display to show the window on (the video driver is %s); "
                   "set DISPLAY, or run with --headless\n",
                   driver.c_str());
      game.GetEngine().DestroyEverything();
      return kExitRunFailed;
    }
    const auto player = PlayScript(game, script);
    const auto bot = StartBot(game, line);
    const auto milestones = WatchMilestones(game, line, *window, written);
    std::printf("Timberstone: window %dx%d, user data in %s\n", line.width, line.height, dataFolder.c_str());
    std::fflush(stdout);
    if (line.screenshot) {
      window->ScreenshotFrame(*line.frames, *line.screenshot, [&written](bool ok) { written = ok; });
    }
    RunLoop(game.GetEngine(), line.frames, nullptr, bot.get());
    botOutcome = BotOutcome(bot.get());
    // The scenes go before the window, which their canvases and renderers are drawn by.
    game.GetEngine().DestroyEverything();
    scriptFailed = player && player->Failed();
  } catch (const platform::WindowLayerError& error) {
    std::fprintf(stderr, "Timberstone: %s; without it the game runs only with --headless\n", error.what());
    return kExitRunFailed;
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kExitRunFailed;
  }
  return written && !scriptFailed && botOutcome == 0 ? 0 : kExitRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine line;
  try {
    line = app::ParseCommandLine(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
    if (line.screenshot && !line.frames) throw std::invalid_argument("--screenshot needs --frames N");
    if (line.screenshot && line.headless) throw std::invalid_argument("--screenshot needs a window, not --headless");
    if (line.milestoneShots && line.headless) {
      throw std::invalid_argument("--screenshot-at-milestones needs a window, not --headless");
    }
    line.assets = app::ResolveAssetsFolder(line.assets, app::ExecutablePath());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n%s", error.what(), app::Usage().c_str());
    return kExitBadCommandLine;
  }
  if (line.help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }
  if (line.milestoneShots) {
    try {
      platform::PrepareWritableFolder(*line.milestoneShots, "screenshot folder");
    } catch (const platform::FolderError& error) {
      std::fprintf(stderr, "Timberstone: %s\n", error.what());
      return kExitBadCommandLine;
    }
  }
  std::optional<game::InputScript> script;
  try {
    if (line.input) script = game::ReadInputScript(*line.input);
  } catch (const game::InputScriptError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kExitBadCommandLine;
  }

  std::filesystem::path dataFolder;
  try {
    dataFolder = platform::ResolveUserDataFolder(line.dataDir);
  } catch (const platform::FolderError& error) {
    std::fprintf(stderr, "Timberstone: %s\n", error.what());
    return kExitDataFolderUnusable;
  }
  const platform::FolderLock lock(dataFolder);
  if (!lock.Held()) {
    if (lock.HeldElsewhere()) {
      std::fprintf(stderr, "Timberstone: another Timberstone is already running on the data folder %s\n",
                   dataFolder.c_str());
    } else {
      std::fprintf(stderr, "Timberstone: %s\n", lock.Problem().c_str());
    }
    return kExitDataFolderUnusable;
  }
  app::LogFile log(dataFolder);
  return line.headless ? RunHeadless(line, dataFolder, log, std::move(script))
                       : RunWindowed(line, dataFolder, std::move(script));
}
