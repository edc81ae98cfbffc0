#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;
using platform::testing::TempFolder;

// A scene the boot needs is broken in a copy of the shipped assets: a headless
// run must not pass for a good one, and stderr says why.
struct BrokenScene {
  const char* name;
  const char* scene;     // under scenes/ of the copy
  const char* contents;  // written in its place; empty removes the file
  const char* says;
};

void PrintTo(const BrokenScene& broken, std::ostream* out) { *out << broken.name; }

class BrokenAssetsTest : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenAssetsTest, AHeadlessRunExitsNonZeroAndSaysWhy) {
  const TempFolder scratch("ts-app-assets");
  const fs::path assets = scratch / "assets";
  fs::copy(fs::path(TS_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  const fs::path scene = assets / "scenes" / GetParam().scene;
  if (std::string(GetParam().contents).empty()) {
    fs::remove(scene);
  } else {
    std::ofstream(scene, std::ios::trunc) << GetParam().contents;
  }
  fs::create_directory(scratch / "data");

  const ProgramRun run = RunGame("--headless --frames 120 --assets " + Quoted(assets.string()) + " --data-dir " +
                                 Quoted((scratch / "data").string()));

  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssetsTest,
    ::testing::Values(BrokenScene{"malformed boot scene", "Boot.json", "{ \"objects\": [", "the game could not start"},
                      BrokenScene{"missing boot scene", "Boot.json", "", "the game could not start"},
                      BrokenScene{"malformed context scene", "Context.json", "{ \"objects\": [",
                                  "reported during the run"},
                      BrokenScene{"missing UI scene", "UI.json", "", "reported during the run"}),
    [](const ::testing::TestParamInfo<BrokenScene>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace app::testing
