/*
 * Checks that a folder lock admits one holder at a time, ends with its holder, and tells a folder
 * held elsewhere from one that cannot be locked.
 */
#include <gtest/gtest.h>

#include "platform/storage/FolderLock.h"
#include "tests/support/TempFolder.h"

namespace platform::testing {
namespace {

TEST(FolderLockTest, OneHolderAtATime) {
  const TempFolder folder;
  // The optional lets reset() destroy the holder at a chosen point, before the third lock is
  // tried.
  std::optional<FolderLock> first(std::in_place, folder.Path());
  ASSERT_TRUE(first->Held()) << first->Problem();
  {
    const FolderLock second(folder.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_NE(second.Problem().find(folder.Path().string()), std::string::npos);
  }
  first.reset();
  const FolderLock third(folder.Path());
  EXPECT_TRUE(third.Held()) << "the lock goes with its holder";
  EXPECT_TRUE(folder.Names().empty()) << "no lock file is left in the folder";
}

TEST(FolderLockTest, AMissingFolderIsNotLockedAndSaysWhy) {
  const TempFolder folder;
  const FolderLock lock(folder / "missing");
  EXPECT_FALSE(lock.Held());
  // Nobody holds a missing folder, so both answers are false.
  EXPECT_FALSE(lock.HeldElsewhere());
  EXPECT_NE(lock.Problem().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace platform::testing
