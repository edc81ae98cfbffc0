#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ProgramRun.h"
#include "platform/storage/FolderLock.h"
#include "tests/support/TempFolder.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;
using platform::testing::TempFolder;

// A start the program refuses before it runs anything: a clear line naming
// what is wrong, and the exit code the README lists for it.
struct BadStart {
  const char* name;
  // Prepares the scratch folder and gives the program's arguments.
  std::function<std::string(const fs::path& scratch)> arguments;
  int exitCode;
  const char* says;
};

void PrintTo(const BadStart& bad, std::ostream* out) { *out << bad.name; }

std::string DataDir(const fs::path& folder) { return "--headless --frames 2 --data-dir " + Quoted(folder.string()); }

class BadStartTest : public ::testing::TestWithParam<BadStart> {};

TEST_P(BadStartTest, IsRefusedWithAClearLineAndItsExitCode) {
  const TempFolder scratch("ts-app");
  const ProgramRun run = RunGame(GetParam().arguments(scratch.Path()));
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStartTest,
    ::testing::Values(
        BadStart{"data folder is a file",
                 [](const fs::path& s) {
                   std::ofstream(s / "file") << "x";
                   return DataDir(s / "file");
                 },
                 3, "it is a file, not a folder"},
        BadStart{"data folder is a dangling link",
                 [](const fs::path& s) {
                   fs::create_symlink(s / "nowhere", s / "link");
                   return DataDir(s / "link");
                 },
                 3, "symbolic link to nothing"},
        BadStart{"data folder is empty", [](const fs::path&) { return DataDir(""); }, 3, "the path is empty"},
        BadStart{"data folder is a device", [](const fs::path&) { return DataDir("/dev/full"); }, 3,
                 "Cannot use the data folder \"/dev/full\": it is not a folder"},
        BadStart{"data folder under a file",
                 [](const fs::path& s) {
                   std::ofstream(s / "file") << "x";
                   return DataDir(s / "file" / "data");
                 },
                 3, "cannot be created"},
        BadStart{"data folder name too long", [](const fs::path& s) { return DataDir(s / std::string(300, 'n')); }, 3,
                 "File name too long"},
        BadStart{"size past an int", [](const fs::path&) { return std::string("--size 4294967297x64"); }, 2,
                 "--size needs a width and a height from 1 to 16384"},
        BadStart{"size of nothing", [](const fs::path&) { return std::string("--size 0x64"); }, 2,
                 "--size needs a positive whole number"},
        BadStart{"frames not a number", [](const fs::path&) { return std::string("--headless --frames ten"); }, 2,
                 "--frames needs a positive whole number"},
        BadStart{"unknown option", [](const fs::path&) { return std::string("--fast"); }, 2,
                 "Unknown option \"--fast\""},
        BadStart{"milestone screenshot folder is a file",
                 [](const fs::path& s) {
                   std::ofstream(s / "file") << "x";
                   return "--autoplay --screenshot-at-milestones " + Quoted((s / "file").string());
                 },
                 2, "Cannot use the screenshot folder"},
        BadStart{"milestone screenshot folder under a file",
                 [](const fs::path& s) {
                   std::ofstream(s / "file") << "x";
                   return "--autoplay --screenshot-at-milestones " + Quoted((s / "file" / "shots").string());
                 },
                 2, "cannot be created"},
        BadStart{"milestone screenshots headless",
                 [](const fs::path& s) {
                   return "--headless --autoplay --screenshot-at-milestones " + Quoted((s / "shots").string());
                 },
                 2, "--screenshot-at-milestones needs a window, not --headless"},
        BadStart{"milestone screenshots without a folder",
                 [](const fs::path&) { return std::string("--autoplay --screenshot-at-milestones"); }, 2,
                 "--screenshot-at-milestones needs a value"}));

// A headless run is how scripts check the game: one that logged errors must
// not pass for a good run, and stderr says where to look.
TEST(HeadlessOutcomeTest, ARunThatLoggedErrorsExitsNonZeroAndSaysWhere) {
  const TempFolder data("ts-app");
  fs::create_directory(data / "preferences.db");
  const ProgramRun run = RunGame(DataDir(data.Path()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error was reported during the run; see " + (data / "timberstone.log").string()),
            std::string::npos)
      << run.output;
}

// Without a display the video library may still draw into memory: the game
// would then run where nobody sees it, so it says so and stops instead.
TEST(NoDisplayTest, AWindowWithNowhereToShowItSaysSo) {
  const TempFolder data("ts-app");
  const ProgramRun run = RunGame("--frames 3 --data-dir " + Quoted(data.Path().string()), "SDL_VIDEODRIVER=offscreen");
  if (run.output.find("Cannot start SDL video") != std::string::npos) GTEST_SKIP() << "no offscreen driver here";
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("there is no display to show the window on"), std::string::npos) << run.output;
}

// A second program on one data folder would write the same store and log
// under the first one's feet: it says so and leaves.
TEST(DataFolderInUseTest, ASecondInstanceSaysSoAndExits) {
  const TempFolder data("ts-app");
  const platform::FolderLock firstInstance(data.Path());
  ASSERT_TRUE(firstInstance.Held());
  const ProgramRun run = RunGame(DataDir(data.Path()));
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("another Timberstone is already running on the data folder " + data.Path().string()),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(data.Names().empty()) << "the second instance touched nothing";
}

}  // namespace
}  // namespace app::testing
