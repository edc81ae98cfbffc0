/*
 * Holds the plain parts of the gate to the preference store: the constructor, which refuses a null
 * store, and the key operations that need no value type.
 */
#include "game/services/SaveService.h"

#include <stdexcept>
#include <utility>

namespace game {

const platform::Registered SaveService::registration_ =
    platform::Reflect<SaveService>("SaveService").Base<brevix::IBXService>().Register();

SaveService::SaveService(std::shared_ptr<platform::PreferenceStore> store) : _store(std::move(store)) {
  if (_store == nullptr) throw std::invalid_argument("SaveService needs a preference store");
}

bool SaveService::Has(std::string_view key) const { return _store->Has(key); }

void SaveService::Clear(std::string_view key) {
  _store->Delete(key);
  _store->Flush();
}

// Names the key a JSON text came from, for the record reader.
std::string SaveService::RecordSource(std::string_view key) { return "Saved record \"" + std::string(key) + "\""; }

}  // namespace game
