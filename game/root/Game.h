#pragma once

#include <memory>

#include "platform/assets/AsyncOperation.h"
#include "platform/runtime/Runtime.h"

namespace game {

// One run of the game: the runtime with its engine modules, started on the
// boot scene. Tear-down destroys the scenes while every service still exists,
// then lets go of the services.
class Game {
 public:
  static constexpr const char* kBootScene = "scenes/Boot.json";

  explicit Game(platform::RuntimeSettings settings);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  [[nodiscard]] platform::Runtime& GetRuntime() { return runtime_; }
  [[nodiscard]] platform::Engine& GetEngine() { return runtime_.GetEngine(); }
  [[nodiscard]] const std::shared_ptr<platform::SceneLoad>& BootLoad() const { return bootLoad_; }

 private:
  platform::Runtime runtime_;
  std::shared_ptr<platform::SceneLoad> bootLoad_;
};

}  // namespace game
