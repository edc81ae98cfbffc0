/*
 * Runs the built game as a child process and checks its exit code, its printed output and the
 * files it leaves behind. Each test gets a folder named after itself, which SetUp empties first;
 * the input script, the log and the game's data share that folder. A test writes its script first,
 * then passes the script's path on the command line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace game::testing {
namespace {

const std::string kProgram = TS_TIMBERSTONE_PATH;

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

ProgramRun RunProgram(const std::string& arguments) {
  ProgramRun run;
  FILE* pipe = popen(("'" + kProgram + "' " + arguments + " 2>&1").c_str(), "r");
  // Without a pipe there is no child to wait for, so exitCode keeps its -1.
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit code, so it is decoded first; a child ended by a
  // signal has no exit code and gives -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ScriptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(TS_TEST_BINARY_DIR) / (std::string("scripted-") + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  std::string Script(const std::string& text) {
    const auto file = folder_ / "script.txt";
    std::ofstream(file) << text;
    return file.string();
  }

  std::string DataDir() const { return "--data-dir '" + folder_.string() + "'"; }

  std::filesystem::path folder_;
};

TEST_F(ScriptedRunTest, AHeadlessRunWithoutAFrameCountEndsWithItsScript) {
  const ProgramRun run =
      RunProgram("--headless --input '" + Script("wait 30\njoystick 0 1 40\ntap 540 960\n") + "' " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream log(folder_ / "timberstone.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

TEST_F(ScriptedRunTest, ABadScriptIsRefusedWithItsFileAndLineBeforeTheGameStarts) {
  const std::string script = Script("wait 30\njoystick 0 2 40\n");
  const ProgramRun run = RunProgram("--headless --input '" + script + "' " + DataDir());
  EXPECT_EQ(run.exitCode, 2);
  // The deflection (0, 2) has length 2 and stands on the script's second line, hence ":2:".
  // Comparing the whole output also proves that nothing else was printed, on stderr either.
  EXPECT_EQ(run.output, script + ":2: the joystick deflection (0, 2) is longer than 1\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "preferences.db")) << "nothing was started";

  const ProgramRun missing = RunProgram("--headless --input '" + (folder_ / "none.txt").string() + "' " + DataDir());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.output, "cannot read the input script " + (folder_ / "none.txt").string() + ": no such file\n");
  EXPECT_EQ(RunProgram("--input").exitCode, 2) << "the option needs its file";
}

}  // namespace
}  // namespace game::testing
