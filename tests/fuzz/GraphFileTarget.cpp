// Behaviour-graph files as the graphs module reads them, with every task
// class the game registers.
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "platform/assets/AssetFile.h"
#include "platform/assets/LoadError.h"
#include "platform/core/Log.h"
#include "platform/graphs/GraphReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Log::SetEcho(false);
  try {
    const platform::Json json = platform::ParseAssetJson(fuzz::Text(data, size), "fuzz.json");
    (void)platform::graphs::ReadGraph(json, "fuzz.json");
  } catch (const platform::LoadError&) {
  }
  return 0;
}
