/*
 * Runs the user data folder checks against real folders on disk and reads back what they made or
 * why they refused. A table of unusable paths feeds one parameterised test, which expects a
 * FolderError that quotes the path and gives a reason; the remaining tests cover creation, folders
 * named by a caller's label, and the fallback used when neither a path nor the home variables are
 * given. Files are made inside a Scratch folder, which has to exist before paths are built on it
 * and is removed when the test returns, also after a skip or a fatal assertion.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/UserDataFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class Scratch {
 public:
  // The process id and the test name keep parallel runs apart. The name of a parameterised test
  // holds a slash, as in IsRefusedNamingTheFolderAndWhy/0, so the path can be two levels deep and
  // needs create_directories.
  Scratch() {
    path_ = fs::temp_directory_path() / ("ts-data-folder-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() {
    // The error_code overloads keep a failure from being thrown out of the destructor, which would
    // end the program. They also let tests without a "locked" folder pass through here.
    std::error_code ignored;
    // Write permission comes back before the removal, because entries inside a folder without it
    // could not be deleted.
    fs::permissions(path_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

struct BadFolder {
  const char* name;
  // Makes the folder's surroundings and gives the path to ask for.
  std::function<fs::path(const fs::path& scratch)> make;
  const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFolder.
void PrintTo(const BadFolder& bad, std::ostream* out) { *out << bad.name; }

class BadDataFolderTest : public ::testing::TestWithParam<BadFolder> {};

TEST_P(BadDataFolderTest, IsRefusedNamingTheFolderAndWhy) {
  const Scratch scratch;
  const fs::path folder = GetParam().make(scratch.Path());
  // The std::string makes this a comparison of text; two const char pointers would be compared by
  // address. Permission bits do not stop root, so the refusal could not be provoked.
  if (GetParam().why == std::string("Permission denied") && ::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  try {
    (void)ResolveUserDataFolder(folder);
    FAIL() << folder << " was accepted";
  } catch (const FolderError& error) {
    const std::string message = error.what();
    // The path must appear between quotes, so for the empty path this looks for two quotes in a
    // row.
    EXPECT_NE(message.find("\"" + folder.string() + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().why), std::string::npos) << message;
  }
}

// No name generator is given, so the cases are numbered and PrintTo supplies the readable name,
// which may hold spaces. The last case relies on a single path component of 300 characters being
// over the usual limit of 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFolderTest,
    ::testing::Values(BadFolder{"empty", [](const fs::path&) { return fs::path(); }, "the path is empty"},
                      BadFolder{"a file",
                                [](const fs::path& s) {
                                  // The temporary stream closes at the end of the statement, so
                                  // the file is complete before its path is returned.
                                  std::ofstream(s / "file") << "x";
                                  return s / "file";
                                },
                                "it is a file, not a folder"},
                      BadFolder{"a dangling link",
                                [](const fs::path& s) {
                                  // The target is never made: the link itself is present, but
                                  // following it finds nothing.
                                  fs::create_symlink(s / "nowhere", s / "link");
                                  return s / "link";
                                },
                                "symbolic link to nothing"},
                      BadFolder{"a device", [](const fs::path&) { return fs::path("/dev/full"); },
                                "it is not a folder"},
                      BadFolder{"a file as parent",
                                [](const fs::path& s) {
                                  std::ofstream(s / "file") << "x";
                                  // A regular file cannot have children, so creating "data" below
                                  // it has to fail.
                                  return s / "file" / "data";
                                },
                                "cannot be created"},
                      BadFolder{"an unwritable parent",
                                [](const fs::path& s) {
                                  fs::create_directory(s / "locked");
                                  // Read and execute still allow listing and entering the folder;
                                  // only making "data" in it fails.
                                  fs::permissions(s / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                                  return s / "locked" / "data";
                                },
                                "Permission denied"},
                      BadFolder{"a name too long", [](const fs::path& s) { return s / std::string(300, 'n'); },
                                "cannot be created"}));

TEST(UserDataFolderTest, AMissingFolderIsCreatedAndAnExistingOneKept) {
  const Scratch scratch;
  const fs::path folder = scratch.Path() / "a" / "b";
  EXPECT_EQ(ResolveUserDataFolder(folder), folder);
  EXPECT_TRUE(fs::is_directory(folder));
  // This file is the witness that the second call neither empties nor recreates the folder.
  std::ofstream(folder / "kept") << "x";
  EXPECT_EQ(ResolveUserDataFolder(folder), folder);
  EXPECT_TRUE(fs::exists(folder / "kept"));
}

// Another folder the program writes into gets the same checks, is named for
// what it holds, and must take new files.
TEST(WritableFolderTest, IsNamedForWhatItHoldsAndMadeWhenMissing) {
  const Scratch scratch;
  std::ofstream(scratch.Path() / "file") << "x";
  try {
    PrepareWritableFolder(scratch.Path() / "file", "screenshot folder");
    FAIL() << "a file was accepted";
  } catch (const FolderError& error) {
    // Here the whole message is compared, which pins the place of the label as well as the
    // wording.
    EXPECT_EQ(std::string(error.what()), "Cannot use the screenshot folder \"" + (scratch.Path() / "file").string() +
                                             "\": it is a file, not a folder");
  }
  PrepareWritableFolder(scratch.Path() / "shots" / "level", "screenshot folder");
  EXPECT_TRUE(fs::is_directory(scratch.Path() / "shots" / "level"));
}

TEST(WritableFolderTest, AFolderThatTakesNoNewFilesIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  const Scratch scratch;
  fs::create_directory(scratch.Path() / "locked");
  // The folder already exists, so nothing has to be created and the refusal can only come from
  // testing whether it takes new files.
  fs::permissions(scratch.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  try {
    PrepareWritableFolder(scratch.Path() / "locked", "screenshot folder");
    FAIL() << "a read-only folder was accepted";
  } catch (const FolderError& error) {
    EXPECT_NE(std::string(error.what()).find("it cannot be written: Permission denied"), std::string::npos)
        << error.what();
  }
}

// With neither XDG_DATA_HOME nor HOME, the fallback in the shared temporary
// folder is one of this user's own, readable by nobody else.
TEST(UserDataFolderTest, TheFallbackIsPrivateToTheUser) {
  // Scratch has to come before the change of TMPDIR, because temp_directory_path reads that
  // variable. Its destructor uses the stored path and is not affected.
  const Scratch scratch;
  // The values are copied into strings because a later setenv or unsetenv may invalidate the
  // pointers getenv returned.
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  const std::string xdg = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
  const std::string tmp = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("TMPDIR", scratch.Path().c_str(), 1);
  const fs::path folder = ResolveUserDataFolder(std::nullopt);
  ::setenv("HOME", home.c_str(), 1);
  if (!xdg.empty()) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (tmp.empty())
    ::unsetenv("TMPDIR");
  else
    ::setenv("TMPDIR", tmp.c_str(), 1);

  // The effective user id ends the name, so user 1000 gets a folder ending in -1000 and two users
  // do not meet in the same one.
  EXPECT_EQ(folder, scratch.Path() / ("timberstone-" + std::to_string(::geteuid())));
  struct stat info {};
  // A fatal assertion, since the fields checked below mean nothing if stat failed.
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits: a folder's mode of 040700 becomes 0700, which is full
  // access for the owner and none for group and others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, ::geteuid());
}

}  // namespace
}  // namespace platform
