/*
 * Yields a data folder that is ready for use or throws a FolderError. Whatever path is chosen,
 * explicitly or from the environment, passes through PrepareFolder, which accepts an existing
 * folder, creates a missing one and ends in Refuse otherwise. The role changes only the wording of
 * the error. CheckPrivate runs for the temporary-folder fallback alone, after the folder exists.
 */
#include "platform/core/UserDataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kDataFolder = "data folder";

[[noreturn]] void Refuse(const std::filesystem::path& folder, const std::string& why,
                         std::string_view role = kDataFolder) {
  throw FolderError("Cannot use the " + std::string(role) + " \"" + folder.string() + "\": " + why);
}

// The shared temporary folder is everybody's: the fallback there is made
// private, and one that someone else made first is not used.
void CheckPrivate(const std::filesystem::path& folder) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link under this name is refused even when it leads
  // to a folder.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) Refuse(folder, "it is not a folder");
  if (info.st_uid != ::geteuid()) Refuse(folder, "it belongs to another user");
  // Mode 0755 leaves 0055 under the mask and is narrowed to 0700; a folder already at 0700 leaves
  // 0 and needs no chmod.
  if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    Refuse(folder, "it cannot be made private to this user");
  }
}

}  // namespace

void PrepareFolder(const std::filesystem::path& folder, std::string_view role) {
  if (folder.empty()) Refuse(folder, "the path is empty", role);
  std::error_code error;
  const auto linkStatus = std::filesystem::symlink_status(folder, error);
  // symlink_status looks at the link itself while exists follows it, so both together single out a
  // dangling link, which would otherwise pass for a missing folder below.
  if (std::filesystem::is_symlink(linkStatus) && !std::filesystem::exists(folder, error)) {
    Refuse(folder, "it is a symbolic link to nothing", role);
  }
  const auto status = std::filesystem::status(folder, error);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) {
      Refuse(folder, std::filesystem::is_regular_file(status) ? "it is a file, not a folder" : "it is not a folder",
             role);
    }
    return;
  }
  // Looking up a missing path can leave a not-found code here, which must not be taken for a
  // failed creation.
  error.clear();
  std::filesystem::create_directories(folder, error);
  if (error) Refuse(folder, "it cannot be created: " + error.message(), role);
}

void PrepareWritableFolder(const std::filesystem::path& folder, std::string_view role) {
  PrepareFolder(folder, role);
  // Making an entry in a folder takes search permission as well as write permission.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    Refuse(folder, std::string("it cannot be written: ") + std::strerror(errno), role);
}

void PrepareUserDataFolder(const std::filesystem::path& folder) { PrepareFolder(folder, kDataFolder); }

std::filesystem::path ResolveUserDataFolder(const std::optional<std::filesystem::path>& override) {
  if (override) {
    PrepareUserDataFolder(*override);
    return *override;
  }
  std::filesystem::path folder;
  // An empty variable counts as unset; joined as it is, it would give the relative path
  // "timberstone" under the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    folder = std::filesystem::path(xdg) / "timberstone";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = std::filesystem::path(home) / ".local" / "share" / "timberstone";
  } else {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";
    // The user id keeps users apart in the shared folder: id 1000 gets "timberstone-1000".
    folder = temporary / ("timberstone-" + std::to_string(::geteuid()));
    PrepareUserDataFolder(folder);
    CheckPrivate(folder);
    return folder;
  }
  PrepareUserDataFolder(folder);
  return folder;
}

}  // namespace platform
