// Scene and template files as the asset store reads them, with every class
// the game registers and the shipped templates for instances.
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/SceneDocument.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Log::SetEcho(false);
  const auto root = platform::AssetStore::DefaultRoot();
  const platform::SceneDocument::TemplateSource templates = [&root](const std::string& key, const std::string&,
                                                                    const std::string&) {
    return platform::SceneDocument::ReadFile(root, key, platform::SceneDocument::Kind::Template);
  };
  for (const auto kind : {platform::SceneDocument::Kind::Scene, platform::SceneDocument::Kind::Template}) {
    try {
      (void)platform::SceneDocument::ParseText(fuzz::Text(data, size), "fuzz.json", kind, templates);
    } catch (const platform::LoadError&) {
      // Refused with the file and the place named: the outcome wanted for bad input.
    }
  }
  return 0;
}
