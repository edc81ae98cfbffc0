#pragma once

#include <string>

#include "platform/core/Reflect.h"

namespace game {

// The build's identity, written by the build pipeline into its data file.
class BuildVersionData final : public platform::Object {
 public:
  // "#{machine}_{branch}_{commit}_{application version}_{build number}"; the
  // commit is the hash itself when empty or "NONE", else its first 7 characters.
  [[nodiscard]] std::string Version(const std::string& appVersion) const;

  std::string Build_Machine_Number = "NONE";
  std::string Build_Machine_Branch = "NONE";
  std::string Commit_Hash = "NONE";
  int BUILD_NUMBER = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
