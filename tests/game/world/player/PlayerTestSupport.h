#pragma once

#include <memory>

#include "Fakes.h"
#include "WorldFixture.h"
#include "game/world/player/InputService.h"

namespace game::world_test {

// A placed player (agent, animator, speed) and a camera, with the input
// service bound, for the movement and camera systems.
class PlayerFixture : public WorldFixture {
 protected:
  PlayerFixture();

  // The player at `position`, walking at `moveSpeed`; placed (IsLoaded) unless told otherwise.
  platform::ecs::Entity MakePlayer(platform::Vec3 position = platform::Vec3(0.0f), float moveSpeed = 4.0f,
                                   bool placed = true);
  // The camera entity, turned by `yaw` degrees about the vertical axis.
  platform::ecs::Entity MakeCamera(float yaw = 0.0f, platform::Vec3 characterOffset = {0.0f, 12.0f, -8.0f});

  [[nodiscard]] platform::Transform& PlayerTransform() const { return playerObject_->GetTransform(); }
  [[nodiscard]] float MoveSpeedParameter() const;

  std::shared_ptr<InputService> input_ = std::make_shared<InputService>();
  platform::GameObject* playerObject_ = nullptr;
  platform::GameObject* cameraObject_ = nullptr;
  FakeNavAgent* agent_ = nullptr;
  FakeAnimator* animator_ = nullptr;
  platform::ecs::Entity player_ = -1;
  platform::ecs::Entity camera_ = -1;
};

}  // namespace game::world_test
