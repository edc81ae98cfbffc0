#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Holds an exclusive lock on a folder for as long as it lives, so that two
// programs never write one preference store and one log at once. The lock is
// the folder's own (no lock file), so it works on a read-only folder too, and
// the system drops it when the process ends however it ends.
class FolderLock {
 public:
  // Tries once, without waiting.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  [[nodiscard]] bool Held() const { return descriptor_ >= 0; }
  // True when the lock was not taken because another holder has it.
  [[nodiscard]] bool HeldElsewhere() const { return heldElsewhere_; }
  // Why the lock is not held; empty when it is.
  [[nodiscard]] const std::string& Problem() const { return problem_; }

 private:
  int descriptor_ = -1;
  bool heldElsewhere_ = false;
  std::string problem_;
};

}  // namespace platform
