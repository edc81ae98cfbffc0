/*
 * Plays haptic presets while the player's vibration switch is on. Both PlayVibro overloads check
 * the switch and end in Play, which records the time; the one with a delay uses that time to drop
 * calls that come too soon.
 */
#include "game/services/VibrationsService.h"

#include <stdexcept>
#include <utility>

#include "framework/core/context/BXDebug.h"

namespace game {

const platform::Registered VibrationsService::registration_ =
    platform::Reflect<VibrationsService>("VibrationsService")
        .Base<brevix::IBXService>()
        .Inject("_settingsService", &VibrationsService::_settingsService)
        .InjectMethod("Init", &VibrationsService::Init)
        .Register();

VibrationsService::VibrationsService(std::shared_ptr<platform::HapticPresets> haptics, RealTimeClock clock)
    : _haptics(std::move(haptics)), _clock(std::move(clock)) {
  if (_haptics == nullptr) throw std::invalid_argument("VibrationsService needs the haptic presets client");
  if (!_clock) throw std::invalid_argument("VibrationsService needs a clock");
}

// Without a settings service, vibration counts as off.
bool VibrationsService::IsVibrationOn() const { return _settingsService != nullptr && _settingsService->IsVibration(); }

void VibrationsService::PlayVibro(platform::HapticPreset preset) {
  if (!IsVibrationOn()) return;
  Play(preset, _clock());
}

void VibrationsService::PlayVibro(platform::HapticPreset preset, float delay) {
  if (!IsVibrationOn()) return;
  const double now = _clock();
  // A call exactly at the limit is dropped too: after a play at 10.0 with a delay of 0.5, 10.5 is
  // silent and 10.6 plays.
  if (now - _prevVibroTime <= delay) return;
  Play(preset, now);
}

void VibrationsService::Play(platform::HapticPreset preset, double now) {
  _haptics->Play(preset);
  // Undelayed plays are recorded as well, so they also hold back delayed ones.
  _prevVibroTime = now;
  brevix::BXDebug::Log("Vibro: {0}", platform::ToString(preset));
}

}  // namespace game
