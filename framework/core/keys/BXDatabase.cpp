/*
 * Lays a remote JSON text over a database's authored fields. ApplyRemoteOverride fetches the text;
 * UpdateRemoteData parses it, overwrites field by field and logs what it could not use.
 */
#include "framework/core/keys/BXDatabase.h"

#include "framework/core/context/BXDebug.h"
#include "framework/core/json/JsonOverwrite.h"

namespace brevix {

const platform::Registered BXDatabase::registration_ = platform::Reflect<BXDatabase>("BXDatabase").Register();

void BXDatabase::UpdateRemoteData(std::string_view json) {
  // With exceptions turned off, malformed text comes back as a discarded value for the next check.
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    BXDebug::LogError("Remote data of database \"{0}\" is not a JSON object; kept the authored values", Title());
    return;
  }
  for (const std::string& problem : OverwriteFromJson(*this, parsed)) {
    BXDebug::LogError("Remote data of database \"{0}\" left out {1}", Title(), problem);
  }
}

void BXDatabase::ApplyRemoteOverride(const RemoteJsonReader& readRemoteJson) {
  const std::string key = RemoteKey();
  if (key.empty()) return;
  // The fallback parses to an object without fields, so an absent entry changes and logs nothing.
  const std::string json = readRemoteJson(key, "{}");
  if (!json.empty()) UpdateRemoteData(json);
}

}  // namespace brevix
