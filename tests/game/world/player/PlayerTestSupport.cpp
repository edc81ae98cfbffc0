/*
 * Builds the player and camera entities that the player tests share, out of game objects carrying
 * component wrappers. MakePlayer also keeps pointers to the fake agent and animator, through which
 * tests see what a system did. The input service is bound in the constructor, so it is there
 * before a derived SetUp adds systems.
 */
#include "PlayerTestSupport.h"

#include "game/data/generated/AnimatorHashStrings.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/CameraRef.h"
#include "game/world/components/CameraTarget.h"
#include "game/world/components/CanControl.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NavMeshAgentRef.h"
#include "game/world/components/Player.h"
#include "game/world/components/SpeedRef.h"
#include "platform/core/Transform.h"

namespace game::world_test {

PlayerFixture::PlayerFixture() { Container().Bind<IInputService>(input_); }

// The wrappers and their values are attached first and MakeEntity comes last, so the entity is
// made from a complete object. A second call redirects agent_, animator_ and player_ to the new
// player.
platform::ecs::Entity PlayerFixture::MakePlayer(platform::Vec3 position, float moveSpeed, bool placed) {
  platform::GameObject& player = MakeObject("Player");
  player.GetTransform().SetPosition(position);
  agent_ = &player.AddBehaviour<FakeNavAgent>();
  animator_ = &player.AddBehaviour<FakeAnimator>();
  player.AddBehaviour<PlayerWrapper>();
  player.AddBehaviour<CanControlWrapper>();
  player.AddBehaviour<NavMeshAgentRefWrapper>().SetValue({agent_});
  player.AddBehaviour<AnimatorRefWrapper>().SetValue({animator_});
  SpeedRef speed;
  speed.moveSpeed = moveSpeed;
  player.AddBehaviour<SpeedRefWrapper>().SetValue(speed);
  CameraTarget target;
  target.priority = 1;
  player.AddBehaviour<CameraTargetWrapper>().SetValue(target);
  playerObject_ = &player;
  player_ = MakeEntity(player);
  // Added straight to the pool, as it needs the entity to exist; leaving it out gives a player
  // that is not yet placed.
  if (placed) World().GetPool<IsLoaded>().Add(player_);
  return player_;
}

platform::ecs::Entity PlayerFixture::MakeCamera(float yaw, platform::Vec3 characterOffset) {
  platform::GameObject& camera = MakeObject("Main Camera");
  // The fixed pitch of 50 degrees makes the camera look down, so tests notice if its tilt leaks
  // into a heading.
  camera.GetTransform().SetEulerAngles({50.0f, yaw, 0.0f});
  CameraRef settings;
  settings.characterOffset = characterOffset;
  camera.AddBehaviour<CameraRefWrapper>().SetValue(settings);
  cameraObject_ = &camera;
  camera_ = MakeEntity(camera);
  return camera_;
}

// Needs MakePlayer to have run, since that is what sets animator_.
float PlayerFixture::MoveSpeedParameter() const { return animator_->GetFloat(AnimatorHashStrings::MoveSpeed); }

}  // namespace game::world_test
