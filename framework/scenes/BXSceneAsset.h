#pragma once

#include <string>
#include <utility>

#include "platform/assets/AssetRef.h"
#include "platform/core/Reflect.h"

namespace brevix {

// A scene file as the scenes database names it: the editor's link to the
// file, its name and the engine path the service loads it by.
class BXSceneAsset {
 public:
  BXSceneAsset() = default;
  BXSceneAsset(std::string sceneName, std::string scenePath)
      : _sceneAsset(scenePath), _sceneName(std::move(sceneName)), _scenePath(std::move(scenePath)) {}

  [[nodiscard]] const std::string& SceneName() const { return _sceneName; }
  [[nodiscard]] const std::string& ScenePath() const { return _scenePath; }
  // The text form is the path.
  [[nodiscard]] const std::string& ToString() const { return _scenePath; }

 private:
  // Kept for the people editing the database; loading goes by `_scenePath`.
  platform::SceneRef _sceneAsset;
  std::string _sceneName;
  std::string _scenePath;

  static const platform::Registered registration_;
};

}  // namespace brevix
