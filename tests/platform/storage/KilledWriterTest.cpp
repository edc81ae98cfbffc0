/*
 * Forks a child that writes preferences in a tight burst, kills it partway, then reopens the store
 * and checks that each write the child reported is still there. The pipe carries the evidence: an
 * index is sent only after the store has returned true, so an index the parent reads names a write
 * already claimed done. The parent kills and reaps the child before it drains the pipe and opens
 * the same store file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "platform/storage/PreferenceStore.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::TempFolder;

constexpr int kBurstLength = 100000;
constexpr int kReportsBeforeKill = 150;

std::string RecordKey(int i) { return "Record_" + std::to_string(i); }

std::string RecordText(int i) {
  return R"({"containers":[{"id":)" + std::to_string(i) +
         R"(,"currentLevel":2,"currentResourcesCounts":[]}],"isLoaded":true})";
}

// The child: a burst of writes, each reported through the pipe once the store says it is done.
[[noreturn]] void WriteBurst(const std::filesystem::path& file, int reportFd) {
  PreferenceStore store(file);
  for (std::int32_t i = 0; i < kBurstLength; ++i) {
    // An even index makes two writes joined by &&, so it is reported only when both succeeded: 4
    // sets the shared counter to 4 and Record_4 to 4, while 5 stores only the text of Record_5.
    const bool done = (i % 2 == 0) ? store.SetInt("Resource_Resource/Wood", i) && store.SetInt(RecordKey(i), i)
                                   : store.SetString(RecordKey(i), RecordText(i));
    // _exit ends the child without running the exit handlers it inherited from the test process.
    if (!done || ::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(2);
  }
  ::_exit(0);
}

// A read may return fewer bytes than asked for, so the loop gathers them until the integer is
// complete. End of file or an error gives false, and the report may then be partly overwritten.
bool ReadReport(int fd, std::int32_t& report) {
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&report);
  while (got < sizeof report) {
    const ssize_t n = ::read(fd, bytes + got, sizeof report - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

TEST(KilledWriterTest, EveryWriteReportedDoneBeforeAKillIsThereOnReopening) {
  TempFolder folder;
  const auto file = folder / "preferences.db";
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::close(pipeFds[0]);
    WriteBurst(file, pipeFds[1]);
  }
  ::close(pipeFds[1]);

  std::vector<std::int32_t> reported;
  std::int32_t report = 0;
  // The parent has closed its own write end by now, so a child that dies early ends this loop with
  // end of file instead of leaving it blocked.
  while (static_cast<int>(reported.size()) < kReportsBeforeKill && ReadReport(pipeFds[0], report)) {
    reported.push_back(report);
  }
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The signal is checked because kill also succeeds on a child that has exited but is not yet
  // reaped.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed in the middle of its burst, exit status "
                                   << WEXITSTATUS(status);
  // Reports already in the pipe when the child died count as well.
  while (ReadReport(pipeFds[0], report)) reported.push_back(report);
  ::close(pipeFds[0]);
  ASSERT_GE(static_cast<int>(reported.size()), kReportsBeforeKill);
  ASSERT_LT(static_cast<int>(reported.size()), kBurstLength);

  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.Condition(), StoreCondition::Opened);
  EXPECT_TRUE(log.Entries().empty());
  int lastWood = -1;
  for (std::int32_t i : reported) {
    if (i % 2 == 0) {
      ASSERT_EQ(store.GetInt(RecordKey(i), -1), i) << "write " << i;
      lastWood = i;
    } else {
      ASSERT_EQ(store.GetString(RecordKey(i)), RecordText(i)) << "write " << i;
    }
  }
  // The counter holds the last reported value or one written after it, never an older one.
  EXPECT_GE(store.GetInt("Resource_Resource/Wood", -1), lastWood);
}

}  // namespace
}  // namespace platform
