#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/scenes/IBXScenesService.h"
#include "game/data/generated/BXScenes.h"

namespace game::testing {

// The real game booted to its UI scene, then level 1 loaded as the active
// scene through the scene service by the level flow.
class LevelFixture : public GameFixture {
 protected:
  static constexpr const char* kLevelPath = "scenes/Levels/Level 1.json";
  static constexpr const char* kUiPath = "scenes/UI.json";

  // Boots until the level flow has loaded the level, and runs one more frame so its objects have started.
  void StartLevel(platform::RuntimeSettings settings = {}) {
    StartGame(std::move(settings));
    ASSERT_GE(StepUntil([&] { return IsLoaded(kUiPath); }), 0) << "the boot did not reach the UI scene";
    auto* scenes = brevix::BXContextRoot::Container()->Resolve<brevix::IBXScenesService>();
    ASSERT_NE(scenes, nullptr);
    ASSERT_GE(StepUntil([&] {
                level = scenes->GetScene(BXScenes::Levels__Level_1);
                return level != nullptr && Engine().ActiveScene() == level;
              }),
              0)
        << "level 1 did not load";
    Engine().Step();
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  [[nodiscard]] platform::GameObject& Root(const std::string& name) const {
    platform::GameObject* root = level->FindRoot(name);
    if (root == nullptr) throw std::runtime_error("level 1 has no root object \"" + name + "\"");
    return *root;
  }

  platform::Scene* level = nullptr;
};

}  // namespace game::testing
