#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "LevelFixture.h"
#include "framework/entities/BXEntity.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/world/components/CanInteract.h"
#include "platform/core/Transform.h"

namespace game::testing {
namespace {

using platform::Vec3;

// Level 1 walked by a scripted joystick, through the same pointer routing a
// finger takes, on the real navigation mesh.
class LevelWalkTest : public LevelFixture {
 protected:
  [[nodiscard]] Vec3 PlayerPosition() const { return Root("Player").GetTransform().Position(); }

  // Whether the site's zone holds the player among its admitted entities.
  [[nodiscard]] bool Admitted(const std::string& site) const {
    const auto* zone = Root(site).GetBehaviour<brevix::BXEntity>();
    const auto* walker = Root("Player").GetBehaviour<brevix::BXEntity>();
    platform::ecs::World* world = zone->World();
    if (world == nullptr) return false;
    const auto* admitted = world->FindPool<CanInteract>();
    const platform::ecs::Entity entity = zone->PackedEntity().id;
    return admitted != nullptr && admitted->Has(entity) &&
           admitted->Get(entity).InteractingPackedEntity.Contains(walker->PackedEntity());
  }
};

TEST_F(LevelWalkTest, TheJoystickWalksThePlayerIntoTheSellersZoneWhichAdmitsItOnceItStands) {
  StartLevel();
  const Vec3 spawn = PlayerPosition();
  EXPECT_NEAR(spawn.x, 0.0f, 0.05f) << "placed at the ground's spawn point";
  EXPECT_NEAR(spawn.z, -6.0f, 0.05f);

  // Down the screen (towards the camera) past the huts, then left 4 units into
  // the zone in front of the seller's, at 5 units a second and 64 frames a second.
  Play("joystick 0 -1 136\njoystick -1 0 51\n");
  int frames = StepUntil([&] { return script->Finished(); }, 400);
  ASSERT_GE(frames, 0) << "the script did not end";
  const Vec3 stop = PlayerPosition();
  EXPECT_NEAR(stop.x, -4.0f, 0.3f);
  EXPECT_NEAR(stop.z, -16.6f, 0.3f);
  EXPECT_NEAR(stop.y, 0.0f, 0.15f) << "on the ground, within the mesh's cell height";
  EXPECT_FALSE(Admitted("Seller Hut")) << "a still-only zone does not take a walker in passing";

  // The zone's delay is half a second: about 32 frames, counted in 0.02 s physics steps.
  frames = StepUntil([&] { return Admitted("Seller Hut"); }, 120);
  ASSERT_GE(frames, 0) << "standing in the zone did not admit the player";
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 40);
  EXPECT_FALSE(Admitted("Upgrade Hut"));
  EXPECT_TRUE(errors.empty()) << errors.front();

  // The camera followed the player and settled at its offset.
  Engine().RunFrames(64);
  const Vec3 camera = Root("Main Camera").GetTransform().Position();
  EXPECT_LT(glm::length(camera - (stop + Vec3(0.0f, 14.0f, -9.0f))), 0.5f);

  // Walking out takes the player out of the zone.
  Play("joystick 1 0 40\n");
  ASSERT_GE(StepUntil([&] { return script->Finished(); }, 100), 0);
  Engine().RunFrames(4);
  EXPECT_FALSE(Admitted("Seller Hut"));
}

}  // namespace
}  // namespace game::testing
