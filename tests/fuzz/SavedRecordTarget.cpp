// The JSON records of the preference store, read over their defaults as the
// save store reads them.
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "game/services/SettingsContainer.h"
#include "game/services/UpgradableBuildingsContainer.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Log::SetEcho(false);
  const std::string_view text = fuzz::Text(data, size);
  const auto buildings = platform::FromJsonText(text, game::UpgradableBuildingsContainer{}, "UpgradableBuildings");
  (void)platform::ToJsonText(buildings);
  const auto settings = platform::FromJsonText(text, game::SettingsContainer(true, true, true), "Settings");
  (void)platform::ToJsonText(settings);
  return 0;
}
