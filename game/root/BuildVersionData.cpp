/*
 * Reflects the build's details and joins them with the app version into one label.
 */
#include "game/root/BuildVersionData.h"

#include "framework/core/text/Format.h"

namespace game {

const platform::Registered BuildVersionData::registration_ =
    platform::Reflect<BuildVersionData>("BuildVersionData")
        .Field("Build_Machine_Number", &BuildVersionData::Build_Machine_Number)
        .Field("Build_Machine_Branch", &BuildVersionData::Build_Machine_Branch)
        .Field("Commit_Hash", &BuildVersionData::Commit_Hash)
        .Field("BUILD_NUMBER", &BuildVersionData::BUILD_NUMBER)
        .Register();

// A commit hash is cut to seven characters, so 0123456789 gives 0123456; a shorter one is kept
// whole, and an empty one leaves its place between the underscores empty.
std::string BuildVersionData::Version(const std::string& appVersion) const {
  const std::string commit = Commit_Hash.empty() || Commit_Hash == "NONE" ? Commit_Hash : Commit_Hash.substr(0, 7);
  return brevix::Format("#{0}_{1}_{2}_{3}_{4}", Build_Machine_Number, Build_Machine_Branch, commit, appVersion,
                        BUILD_NUMBER);
}

}  // namespace game
