/*
 * Checks that WritePng reports failure without harming an existing file, and that a written
 * picture loads back with the same pixels. Noise supplies the pictures, and FileSizeLimit makes a
 * write fail partway for as long as it lives.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/render/gl/Image.h"
#include "tests/support/Files.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

// Pixels that do not compress, so the file is far larger than the limit below.
Image Noise(int side) {
  Image image{side, side, {}};
  image.rgba.resize(static_cast<std::size_t>(side * side * 4));
  // The fixed seed makes equal calls give equal pixels, so the read-back test can compare against
  // a second Noise(16).
  unsigned state = 12345;
  for (auto& byte : image.rgba) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return image;
}

// Writes past this process's file size limit fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process; once ignored, the write returns an error instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit drops, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(PngWriteTest, AWriteThatFailsSaysSoAndKeepsTheFileThatWasThere) {
  const testing::TempFolder folder;
  const auto shot = folder / "shot.png";
  testing::WriteFile(shot, "the earlier screenshot");
  bool written = true;
  {
    const FileSizeLimit full(4096);
    // The raw pixels take 128 x 128 x 4 = 65536 bytes, against a limit of 4096.
    written = WritePng(shot, Noise(128));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(testing::ReadFile(shot), "the earlier screenshot");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"shot.png"}) << "no partial file is left behind";
}

TEST(PngWriteTest, AWrittenFileReadsBack) {
  const testing::TempFolder folder;
  const auto shot = folder / "shot.png";
  ASSERT_TRUE(WritePng(shot, Noise(16)));
  const auto image = LoadPng(shot);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->rgba, Noise(16).rgba);
  EXPECT_FALSE(WritePng(folder / "missing" / "shot.png", Noise(16)));
}

}  // namespace
}  // namespace platform
