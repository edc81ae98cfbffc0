#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace platform::animation {

using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& key)>;

// Readers of the controller and clip files (docs/animator-format.md). Both
// throw LoadError naming the file, the place in it and what was expected.
[[nodiscard]] std::shared_ptr<const AnimationClip> ReadAnimationClip(const std::filesystem::path& root,
                                                                     const std::string& key);
// The clips the states name come through `clips`; an error in one of them names that clip's file.
[[nodiscard]] std::shared_ptr<const AnimatorController> ReadAnimatorController(const std::filesystem::path& root,
                                                                               const std::string& key,
                                                                               const ClipLoader& clips);

}  // namespace platform::animation
