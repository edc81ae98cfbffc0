#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/keys/BXTypeContainer.h"
#include "framework/scenes/BXSceneAsset.h"

namespace brevix {

// One scene of the scenes database: its key entry and its file.
class BXSceneContainer final : public BXTypeContainer {
 public:
  BXSceneContainer() = default;
  BXSceneContainer(std::string name, std::string id, BXSceneAsset scene)
      : BXTypeContainer(std::move(name), std::move(id)), _scene(std::move(scene)) {}

  [[nodiscard]] const BXSceneAsset& Scene() const { return _scene; }

 private:
  BXSceneAsset _scene;

  static const platform::Registered registration_;
};

// A group of scenes ("Levels").
class BXScenesGroupContainer final : public BXTypeContainer {
 public:
  BXScenesGroupContainer() = default;
  BXScenesGroupContainer(std::string name, std::string id, std::vector<BXSceneContainer> scenes)
      : BXTypeContainer(std::move(name), std::move(id)), _scenes(std::move(scenes)) {}

  [[nodiscard]] const std::vector<BXSceneContainer>& Scenes() const { return _scenes; }

 private:
  std::vector<BXSceneContainer> _scenes;

  static const platform::Registered registration_;
};

// The scenes the scene service knows, by group, with their files; the source
// of the BXScenes and BXScenesGroups tables.
class BXScenesDatabase final : public BXDatabase {
 public:
  BXScenesDatabase() = default;
  explicit BXScenesDatabase(std::vector<BXScenesGroupContainer> groups) : _groups(std::move(groups)) {}

  [[nodiscard]] std::string Title() const override { return "Scenes"; }
  // "BXScenes" (each scene's id to "Group/Scene") and "BXScenesGroups" (each
  // group's id to its name), over the groups and scenes in database order.
  [[nodiscard]] std::vector<BXGenerationData> Generate() const override;

  [[nodiscard]] const std::vector<BXScenesGroupContainer>& Groups() const { return _groups; }

 private:
  std::vector<BXScenesGroupContainer> _groups;

  static const platform::Registered registration_;
};

}  // namespace brevix
