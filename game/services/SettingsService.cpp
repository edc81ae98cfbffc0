/*
 * Keeps the player's switches in memory and mirrors them to the store. Init loads the record, the
 * getters then answer from memory, and each setter changes one field and saves. Init has to come
 * before any setter, or the in-memory defaults would be written over the stored choices.
 */
#include "game/services/SettingsService.h"

#include <stdexcept>

#include "game/services/SaveKeys.h"

namespace game {

const platform::Registered SettingsService::registration_ = platform::Reflect<SettingsService>("SettingsService")
                                                                .Base<brevix::IBXService>()
                                                                .Inject("_saveService", &SettingsService::_saveService)
                                                                .InjectMethod("Init", &SettingsService::Init)
                                                                .Register();

void SettingsService::Init() {
  if (_saveService == nullptr) throw std::logic_error("SettingsService needs a bound SaveService");
  // The default serves a first run and also fills in fields that cannot be read.
  _container = _saveService->Load<SettingsContainer>(SaveKeys::Settings, SettingsContainer(true, true, true));
}

void SettingsService::SetVibrationState(bool state) {
  _container.IsVibrations = state;
  SaveSettings();
}

void SettingsService::SetMusicState(bool state) {
  _container.IsMusic = state;
  SaveSettings();
}

void SettingsService::SetSFXState(bool state) {
  _container.IsSFX = state;
  SaveSettings();
}

// One key holds all three switches, so changing one rewrites the others with their current values.
void SettingsService::SaveSettings() { _saveService->Save<SettingsContainer>(SaveKeys::Settings, _container); }

}  // namespace game
