#pragma once

#include "framework/core/injection/IBXInjectable.h"
#include "game/services/SaveService.h"
#include "game/services/SettingsContainer.h"
#include "platform/core/Object.h"

namespace game {

// The player's switches: vibration, music and sound effects, saved together
// under "Settings" on every change. All three are on until switched off.
class SettingsService final : public platform::Object, public brevix::IBXService {
 public:
  void Init();

  [[nodiscard]] bool IsVibration() const { return _container.IsVibrations; }
  [[nodiscard]] bool IsMusic() const { return _container.IsMusic; }
  [[nodiscard]] bool IsSFX() const { return _container.IsSFX; }

  // Each saves the whole record, even when the switch already had the value.
  void SetVibrationState(bool state);
  void SetMusicState(bool state);
  void SetSFXState(bool state);

 private:
  void SaveSettings();

  SaveService* _saveService = nullptr;
  SettingsContainer _container{true, true, true};

  static const platform::Registered registration_;
};

}  // namespace game
