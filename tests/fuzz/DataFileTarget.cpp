// Data asset files (the databases) as the context root loads them, then the
// content checks it runs over them.
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "game/data/DatabaseContentCheck.h"
#include "platform/assets/DataAssets.h"
#include "platform/assets/LoadError.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Log::SetEcho(false);
  const auto& scratch = fuzz::Scratch::Instance();
  scratch.Write("data/fuzz.json", fuzz::Text(data, size));
  platform::DataAssets assets(scratch.Root());
  try {
    std::vector<game::LoadedDataFile> files{{"data/fuzz.json", assets.Load(platform::DataRef("data/fuzz.json"))}};
    (void)game::DatabaseContentProblems(files);
  } catch (const platform::LoadError&) {
  }
  return 0;
}
