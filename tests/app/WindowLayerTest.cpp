#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;
using platform::testing::TempFolder;

const fs::path kAssets = fs::path(TS_SOURCE_DIR) / "assets";

// The window's libraries cost a headless start more than the game's own boot:
// a headless run must never load them, directly or through the window layer.
TEST(WindowLayerTest, AHeadlessRunLoadsNoneOfTheWindowsLibraries) {
  const TempFolder data("ts-app");
  const ProgramRun run = RunGame("--headless --frames 2 --data-dir " + Quoted(data.Path().string()), "LD_DEBUG=files");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_NE(run.output.find("libc.so.6"), std::string::npos) << "the loader's trace is missing:\n" << run.output;
  for (const char* library : {"libSDL2", "libepoxy", "libX11", "timberstone-window"}) {
    EXPECT_EQ(run.output.find(library), std::string::npos) << library << " was loaded:\n" << run.output;
  }
}

// An installed program whose window layer is gone or broken: a clear line
// naming the layer and the way to play anyway, never a crash.
struct BrokenLayer {
  const char* name;
  std::function<void(const fs::path& layer)> make;
  const char* says;
};

void PrintTo(const BrokenLayer& broken, std::ostream* out) { *out << broken.name; }

class BrokenWindowLayerTest : public ::testing::TestWithParam<BrokenLayer> {};

TEST_P(BrokenWindowLayerTest, AWindowedRunSaysSoAndAHeadlessOneStillPlays) {
  // The program beside a layer of the case's making, through a second name
  // of the built file, so that nothing is copied.
  const TempFolder scratch("ts-app");
  const fs::path installed = fs::canonical(TS_TIMBERSTONE_PATH).parent_path().parent_path();
  const fs::path layer = scratch.Path() / fs::relative(fs::canonical(TS_WINDOW_LAYER_PATH), installed);
  fs::create_directories(scratch / "bin");
  fs::create_hard_link(TS_TIMBERSTONE_PATH, scratch / "bin" / "timberstone");
  GetParam().make(layer);
  const std::string program = (scratch / "bin" / "timberstone").string();
  const std::string common =
      " --assets " + Quoted(kAssets.string()) + " --data-dir " + Quoted((scratch / "data").string());

  const ProgramRun windowed = RunProgram(program, "--frames 3" + common);
  EXPECT_EQ(windowed.exitCode, 1) << windowed.output;
  EXPECT_NE(windowed.output.find("Cannot load the window layer " + layer.string()), std::string::npos)
      << windowed.output;
  EXPECT_NE(windowed.output.find(GetParam().says), std::string::npos) << windowed.output;
  EXPECT_NE(windowed.output.find("runs only with --headless"), std::string::npos) << windowed.output;

  const ProgramRun headless = RunProgram(program, "--headless --frames 3" + common);
  EXPECT_EQ(headless.exitCode, 0) << headless.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenWindowLayerTest,
                         ::testing::Values(BrokenLayer{"missing", [](const fs::path&) {}, "No such file"},
                                           BrokenLayer{"not a module",
                                                       [](const fs::path& layer) {
                                                         fs::create_directories(layer.parent_path());
                                                         std::ofstream(layer) << std::string(4096, 'x');
                                                       },
                                                       "invalid ELF header"}));

}  // namespace
}  // namespace app::testing
