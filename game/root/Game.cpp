/*
 * Loads the boot scene on construction and, on destruction, destroys the engine's objects before
 * it releases the containers.
 */
#include "game/root/Game.h"

#include "framework/core/context/BXContextRoot.h"

namespace game {

Game::Game(platform::RuntimeSettings settings) : runtime_(std::move(settings)) {
  bootLoad_ = runtime_.Assets().LoadScene(platform::SceneRef(kBootScene));
}

Game::~Game() {
  runtime_.GetEngine().DestroyEverything();
  brevix::BXContextRoot::ReleaseContainers();
}

}  // namespace game
