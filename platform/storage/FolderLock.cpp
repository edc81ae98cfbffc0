/*
 * Takes an exclusive flock on the folder itself and keeps the descriptor open for the object's
 * lifetime, since closing it releases the lock. A failed attempt keeps no descriptor and records
 * the reason.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    problem_ = "the folder " + folder.string() + " cannot be opened: " + std::strerror(errno);
    return;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno, which both the test and the message need.
    const int error = errno;
    ::close(descriptor);
    heldElsewhere_ = error == EWOULDBLOCK;
    problem_ = heldElsewhere_ ? "another program is using the folder " + folder.string()
                              : "the folder " + folder.string() + " cannot be locked: " + std::strerror(error);
    return;
  }
  descriptor_ = descriptor;
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace platform
