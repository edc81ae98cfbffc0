/*
 * Registers the nested levels of the scenes database (database, groups, scenes) with reflection,
 * and flattens that tree into two generation tables. Generate fills both tables in one walk over
 * the groups, taking ids and names from the containers and leaving scene paths out.
 */
#include "framework/scenes/BXScenesDatabase.h"

#include "framework/core/keys/BXScene.h"
#include "framework/core/keys/BXScenesGroup.h"

namespace brevix {

const platform::Registered BXSceneContainer::registration_ = platform::Reflect<BXSceneContainer>("BXSceneContainer")
                                                                 .Base<BXTypeContainer>()
                                                                 .Field("_scene", &BXSceneContainer::_scene)
                                                                 .Register();
const platform::Registered BXScenesGroupContainer::registration_ =
    platform::Reflect<BXScenesGroupContainer>("BXScenesGroupContainer")
        .Base<BXTypeContainer>()
        .Field("_scenes", &BXScenesGroupContainer::_scenes)
        .Register();
const platform::Registered BXScenesDatabase::registration_ = platform::Reflect<BXScenesDatabase>("BXScenesDatabase")
                                                                 .Base<BXDatabase>()
                                                                 .Field("_groups", &BXScenesDatabase::_groups)
                                                                 .Register();

std::vector<BXGenerationData> BXScenesDatabase::Generate() const {
  const std::vector<std::string> usings{"using Brevix.Scenes.Runtime;"};
  BXGenerationData scenes{"BXScenes", usings, platform::TypeOf<BXScene>(), {}};
  BXGenerationData groups{"BXScenesGroups", usings, platform::TypeOf<BXScenesGroup>(), {}};
  for (const BXScenesGroupContainer& group : _groups) {
    for (const BXSceneContainer& scene : group.Scenes()) {
      // The id identifies the property and the group only prefixes the readable name: scene "Level
      // 1" in group "Levels" becomes "Levels/Level 1", so equal scene names in differently named
      // groups stay distinguishable.
      scenes.SetProperty(scene.Id(), group.Name() + "/" + scene.Name());
    }
    groups.SetProperty(group.Id(), group.Name());
  }
  return {scenes, groups};
}

}  // namespace brevix
