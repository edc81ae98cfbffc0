// Animator controller files, with the shipped clips for the states they name,
// and clip files themselves.
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "platform/animation/AnimatorFiles.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/LoadError.h"
#include "platform/core/Log.h"

// The input is saved once and then read in two ways, as a controller and as a clip. Only LoadError
// counts as a refusal; another exception leaves the function and ends the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Log::SetEcho(false);
  const auto& scratch = fuzz::Scratch::Instance();
  scratch.Write("animators/fuzz.json", fuzz::Text(data, size));
  const auto shipped = platform::AssetStore::DefaultRoot();
  // Clip keys named by the fuzzed controller are looked up under the shipped root, not the scratch
  // root.
  const platform::animation::ClipLoader clips = [&shipped](const std::string& key) {
    return platform::animation::ReadAnimationClip(shipped, key);
  };
  try {
    (void)platform::animation::ReadAnimatorController(scratch.Root(), "animators/fuzz.json", clips);
  } catch (const platform::LoadError&) {
  }
  // A separate try block, so a file refused as a controller is still read as a clip.
  try {
    (void)platform::animation::ReadAnimationClip(scratch.Root(), "animators/fuzz.json");
  } catch (const platform::LoadError&) {
  }
  return 0;
}
