/*
 * Turns a data asset file into one live object and remembers it by key. The text is parsed, its
 * envelope checked, the class looked up and created, and the fields filled in place by a
 * ValueReader. The object enters loaded_ only after the last step, so a load that throws caches
 * nothing and the next call reads the file again.
 */
#include "platform/assets/DataAssets.h"

#include "platform/assets/AssetFile.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/ValueReader.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

std::shared_ptr<Object> DataAssets::Load(const DataRef& ref) {
  const std::string& key = ref.Key();
  if (auto found = loaded_.find(key); found != loaded_.end()) return found->second;

  const Json json = ParseAssetJson(ReadAssetText(root_, key), key);
  if (!json.is_object()) throw LoadError::Expected(key, "", "an object", json);
  // Unknown keys are refused, so a misspelt "fields" fails here and does not quietly give an
  // object with default values.
  for (const auto& [name, value] : json.items()) {
    if (name != "version" && name != "class" && name != "fields") {
      throw LoadError(key, name, "expected one of \"version\", \"class\" and \"fields\"");
    }
  }
  if (json.contains("version") && json["version"] != 1) throw LoadError::Expected(key, "version", "1", json["version"]);
  if (!json.contains("class") || !json["class"].is_string()) {
    // A missing key is described as null in the message.
    throw LoadError::Expected(key, "class", "the name of a registered class", json.value("class", Json()));
  }
  const std::string className = json["class"].get<std::string>();
  const ClassInfo* info = TypeRegistry::Instance().FindByName(className);
  if (info == nullptr || !info->create) {
    throw LoadError(key, "class", "unknown class \"" + className + "\"; expected a registered creatable class");
  }

  std::shared_ptr<Object> object = info->create();
  if (json.contains("fields")) {
    const Json& fields = json["fields"];
    if (!fields.is_object()) throw LoadError::Expected(key, "fields", "an object", fields);
    ValueReader(key, nullptr).ReadFields(fields, *info, info->fromObject(*object), "fields");
  }
  loaded_.emplace(key, object);
  return object;
}

}  // namespace platform
