#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "GameFixture.h"

namespace game::testing {

// The real game booted until its level flow has loaded level 1 as the active scene.
class LevelFixture : public GameFixture {
 protected:
  static constexpr const char* kLevelPath = "scenes/Levels/Level 1.json";

  // Boots until the level is up, then runs one more frame so its objects have started.
  void StartLevel(platform::RuntimeSettings settings = {}) {
    StartGame(std::move(settings));
    ASSERT_GE(StepUntil([&] {
                level = Engine().FindSceneByPath(kLevelPath);
                return level != nullptr && Engine().ActiveScene() == level;
              }),
              0)
        << "the level flow did not load level 1";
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
