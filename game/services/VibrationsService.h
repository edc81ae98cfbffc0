#pragma once

#include <memory>

#include "framework/core/injection/IBXInjectable.h"
#include "game/services/RealTimeClock.h"
#include "game/services/SettingsService.h"
#include "platform/core/Object.h"
#include "platform/services/HapticPresets.h"

namespace game {

// Haptic feedback for hits, picks and drops, played only while the player's
// vibration switch is on.
class VibrationsService final : public platform::Object, public brevix::IBXService {
 public:
  // `clock` tells the real time (the composition root hands it its engine's MainLoopClock).
  VibrationsService(std::shared_ptr<platform::HapticPresets> haptics, RealTimeClock clock);

  void Init() {}

  void PlayVibro(platform::HapticPreset preset);
  // Plays only when more than `delay` seconds of real time have passed since
  // the last preset played, by either form.
  void PlayVibro(platform::HapticPreset preset, float delay);

  // Real time at which the last preset was played; 0 before the first.
  [[nodiscard]] double PrevVibroTime() const { return _prevVibroTime; }

 private:
  [[nodiscard]] bool IsVibrationOn() const;
  void Play(platform::HapticPreset preset, double now);

  std::shared_ptr<platform::HapticPresets> _haptics;
  RealTimeClock _clock;
  SettingsService* _settingsService = nullptr;
  double _prevVibroTime = 0.0;

  static const platform::Registered registration_;
};

}  // namespace game
