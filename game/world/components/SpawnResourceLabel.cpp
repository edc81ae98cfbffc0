/*
 * Registers the component that gives an item its label, with the prefab as its one authored value,
 * and its wrapper.
 */
#include "game/world/components/SpawnResourceLabel.h"

namespace game {

const platform::Registered SpawnResourceLabel::registration_ =
    platform::Reflect<SpawnResourceLabel>("SpawnResourceLabel")
        .Field("labelTemplate", &SpawnResourceLabel::labelTemplate)
        .Register();
const platform::Registered SpawnResourceLabelWrapper::registration_ =
    brevix::RegisterComponentWrapper<SpawnResourceLabelWrapper>("SpawnResourceLabel");

}  // namespace game
