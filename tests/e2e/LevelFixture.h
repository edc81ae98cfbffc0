#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "GameFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/services/SaveKeys.h"
#include "game/services/SaveService.h"
#include "game/services/UpgradableBuildingsContainer.h"
#include "game/world/buildings/GenerateIDSystem.h"

namespace game::testing {

// The real game booted until its level flow has loaded level 1 as the active scene.
class LevelFixture : public GameFixture {
 protected:
  static constexpr const char* kLevelPath = "scenes/Levels/Level 1.json";

  // The script goes before the game it plays.
  void TearDown() override {
    script.reset();
    GameFixture::TearDown();
  }

  // Boots until the level is up, then runs one more frame so its objects have started.
  void StartLevel(platform::RuntimeSettings settings = {}) {
    StartGame(std::move(settings));
    ASSERT_GE(StepUntil([&] { return LevelActive(); }), 0) << "the level flow did not load level 1";
    Engine().Step();
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  // Whether the level flow has made level 1 the active scene; `level` is it, once loaded.
  bool LevelActive() {
    level = Engine().FindSceneByPath(kLevelPath);
    return level != nullptr && Engine().ActiveScene() == level;
  }

  // Starts the level on the user data folder `folder`; a second call is a
  // restart on the same store.
  void StartLevelIn(const std::filesystem::path& folder) {
    platform::RuntimeSettings settings;
    settings.userDataFolder = folder;
    script.reset();
    StartLevel(std::move(settings));
  }

  // Hands the running game's finger the input script `text`, in place of any it had.
  void Play(std::string_view text, const std::string& name = "walk") {
    script = std::make_unique<InputScriptPlayer>(Engine(), GetRuntime().Events(), ParseInputScript(text, name));
  }

  [[nodiscard]] platform::GameObject& Root(const std::string& name) const {
    platform::GameObject* root = level->FindRoot(name);
    if (root == nullptr) throw std::runtime_error("level 1 has no root object \"" + name + "\"");
    return *root;
  }

  // The saved record of the building at the root `name`, as the store holds it now.
  [[nodiscard]] std::optional<UpgradableBuildingContainer> SavedRecord(const std::string& name) const {
    const auto saved = brevix::BXContextRoot::Container()->Resolve<SaveService>()->Load<UpgradableBuildingsContainer>(
        SaveKeys::UpgradableBuildings, {});
    const int id = GenerateIDSystem::GenerateID(Root(name));
    for (const UpgradableBuildingContainer& record : saved.containers) {
      if (record.id == id) return record;
    }
    return std::nullopt;
  }

  platform::Scene* level = nullptr;
  // The scripted finger of the running game, if a test gave it one.
  std::unique_ptr<InputScriptPlayer> script;
};

}  // namespace game::testing
