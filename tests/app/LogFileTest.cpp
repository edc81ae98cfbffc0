/*
 * Runs the built game headless as a child process on a temporary data folder and checks where its
 * log lines end up: in timberstone.log, in the file kept from the run before, or in the captured
 * output. A test first sets up the log's path or the shell's limits, then runs the game, then
 * reads the output and the files. stdout and stderr arrive as one string, so a line echoed to
 * stderr is looked for in run.output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "tests/support/Files.h"
#include "tests/support/TempFolder.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;
using platform::testing::ReadFile;
using platform::testing::TempFolder;
using platform::testing::WriteFile;

std::string DataDir(const fs::path& folder) { return "--headless --frames 2 --data-dir " + Quoted(folder.string()); }

TEST(LogFileTest, ThePreviousRunsLogIsKept) {
  const TempFolder data("ts-app");
  WriteFile(data / "timberstone.log", "[error] why the last run ended\n");
  const ProgramRun run = RunGame(DataDir(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadFile(data / "timberstone.log.1"), "[error] why the last run ended\n");
  EXPECT_NE(ReadFile(data / "timberstone.log").find("[info]"), std::string::npos);
}

// Wherever the log cannot go, its lines go to stderr, with one line saying why.
TEST(LogFileTest, ALogThatCannotBeWrittenIsSaidOnceAndEchoed) {
  const TempFolder data("ts-app");
  // A folder at the log's path cannot be opened for writing even by root, whom permission bits
  // would not stop.
  fs::create_directory(data / "timberstone.log");
  const ProgramRun run = RunGame(DataDir(data.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string notice = "the log file " + (data / "timberstone.log").string() + " cannot be written";
  const auto first = run.output.find(notice);
  ASSERT_NE(first, std::string::npos) << run.output;
  // Starting one character past the first hit finds a second notice without counting the first
  // again.
  EXPECT_EQ(run.output.find(notice, first + 1), std::string::npos) << "said once";
  EXPECT_NE(run.output.find("[info]"), std::string::npos) << "the lines are echoed: " << run.output;
  EXPECT_TRUE(fs::is_directory(data / "timberstone.log")) << "the folder in the log's place is left as it was";
}

TEST(LogFileTest, ALinkInTheLogsPlaceIsNotFollowed) {
  const TempFolder data("ts-app");
  const TempFolder elsewhere("ts-app");
  WriteFile(elsewhere / "precious.txt", "keep me");
  fs::create_symlink(elsewhere / "precious.txt", data / "timberstone.log");
  const ProgramRun run = RunGame(DataDir(data.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("cannot be written (it is a symbolic link)"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(elsewhere / "precious.txt"), "keep me");
}

// A disk that fills up during the run: the writes past a file size limit fail
// as they would on a full disk, and the lines after that go to stderr.
TEST(LogFileTest, ALogThatStopsBeingWritableMidRunIsSaidAndEchoed) {
  const TempFolder data("ts-app");
  // An ignored signal stays ignored across exec, so a write past the limit returns an error to the
  // game instead of SIGXFSZ killing it. The limit covers regular files only, so the output pipe
  // still carries the echoed lines.
  const ProgramRun run =
      RunGame("--headless --frames 120 --data-dir " + Quoted(data.Path().string()), "trap '' XFSZ; ulimit -f 1; exec");
  const std::string notice = "the log file " + (data / "timberstone.log").string() + " cannot be written";
  const auto said = run.output.find(notice);
  ASSERT_NE(said, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(notice, said + 1), std::string::npos) << "said once";
  EXPECT_NE(run.output.find("[", said + notice.size()), std::string::npos) << "later lines are echoed";
}

}  // namespace
}  // namespace app::testing
