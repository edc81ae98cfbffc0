/*
 * Registers the three switches under the field names by which the settings record is saved and
 * read back.
 */
#include "game/services/SettingsContainer.h"

namespace game {

const platform::Registered SettingsContainer::registration_ =
    platform::Reflect<SettingsContainer>("SettingsContainer")
        .Field("IsVibrations", &SettingsContainer::IsVibrations)
        .Field("IsMusic", &SettingsContainer::IsMusic)
        .Field("IsSFX", &SettingsContainer::IsSFX)
        .Register();

}  // namespace game
