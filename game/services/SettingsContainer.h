#pragma once

#include "platform/core/Reflect.h"

namespace game {

// The player's three switches, saved together as one record.
struct SettingsContainer {
  SettingsContainer(bool isVibrations, bool isMusic, bool isSFX)
      : IsVibrations(isVibrations), IsMusic(isMusic), IsSFX(isSFX) {}

  bool IsVibrations;
  bool IsMusic;
  bool IsSFX;

  friend bool operator==(const SettingsContainer&, const SettingsContainer&) = default;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
