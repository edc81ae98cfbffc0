#include <cstdio>
#include <exception>
#include <span>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/UserDataFolder.h"

int main(int argc, char** argv) {
  app::CommandLine line;
  try {
    line = app::ParseCommandLine(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n%s", error.what(), app::Usage().c_str());
    return 2;
  }
  if (line.help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }

  const auto dataFolder = platform::ResolveUserDataFolder(line.dataDir);
  platform::Engine engine;
  std::printf("Timberstone: running headless (no window yet), user data in %s\n", dataFolder.c_str());
  std::fflush(stdout);
  if (line.frames) {
    engine.RunFrames(*line.frames);
  } else {
    while (!engine.QuitRequested()) engine.Step();
  }
  return 0;
}
