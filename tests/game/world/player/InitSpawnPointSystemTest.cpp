/*
 * Checks that a player is put at the spawn point of the saved level, once, with the navigation
 * agent switched off during the move. The saved level comes from a save controller over a store in
 * a temporary folder, and spawn points are scene objects carrying a level. On a frame the system
 * looks up the point, moves and turns the player, and marks it with IsLoaded; without a matching
 * point it leaves the player alone and tries again later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveService.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/SpawnPoint.h"
#include "game/world/player/InitSpawnPointSystem.h"
#include "platform/core/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game::world_test {
namespace {

class InitSpawnPointSystemTest : public PlayerFixture {
 public:
  // The save service is bound before the controller is injected, because the controller is built
  // on it. The system is added last, when both are in the container. Tests that set no level rely
  // on the fresh store giving level 0.
  void SetUp() override {
    store_ = std::make_shared<platform::PreferenceStore>(folder_ / "prefs.db");
    auto saveService = std::make_shared<SaveService>(store_);
    Container().Bind<SaveService>(saveService);
    auto save = std::make_shared<SaveControllerService>();
    save_ = save.get();
    Container().Bind<SaveControllerService>(save);
    Container().Inject(save_);
    system_ = &AddSystem();
  }

  // The reference is taken before ownership moves into the list, and stays valid because the
  // system itself does not move, just the pointer to it.
  InitSpawnPointSystem& AddSystem() {
    auto system = std::make_unique<InitSpawnPointSystem>();
    InitSpawnPointSystem& added = *system;
    std::vector<std::unique_ptr<platform::ecs::ISystem>> systems;
    systems.push_back(std::move(system));
    AddList(ListStage::Frame, std::move(systems));
    return added;
  }

  platform::GameObject& MakeSpawnPoint(int level, platform::Vec3 position, float yaw) {
    platform::GameObject& point = MakeObject("Spawn " + std::to_string(level));
    point.GetTransform().SetPosition(position);
    point.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    SpawnPoint value;
    value.level = level;
    // The wrapper must carry its value before MakeEntity turns the object into an entity, so that
    // the level is there when the system searches.
    point.AddBehaviour<SpawnPointWrapper>().SetValue(value);
    MakeEntity(point);
    return point;
  }

  // IsLoaded is the mark that the player has been placed, and it keeps later frames from placing
  // the player again.
  [[nodiscard]] bool Placed() { return World().GetPool<IsLoaded>().Has(player_); }

  platform::testing::TempFolder folder_;
  std::shared_ptr<platform::PreferenceStore> store_;
  SaveControllerService* save_ = nullptr;
  InitSpawnPointSystem* system_ = nullptr;
};

TEST_F(InitSpawnPointSystemTest, ThePlayerStartsAtThePointOfTheSavedLevel) {
  struct Case {
    int savedLevel;
    platform::Vec3 position;
    float yaw;
  };
  // The ground's start, the plateau's start, and a level whose point comes later in the scene.
  const std::vector<Case> cases{
      {0, {0.0f, 0.0f, -6.0f}, 0.0f}, {1, {4.0f, 6.0f, 10.0f}, 90.0f}, {2, {-8.0f, 0.0f, 3.0f}, 200.0f}};
  MakeSpawnPoint(0, {0.0f, 0.0f, -6.0f}, 0.0f);
  MakeSpawnPoint(1, {4.0f, 6.0f, 10.0f}, 90.0f);
  MakeSpawnPoint(2, {-8.0f, 0.0f, 3.0f}, 200.0f);
  MakeSpawnPoint(0, {30.0f, 0.0f, 30.0f}, 45.0f);  // a second point of level 0: the first one wins
  for (const Case& c : cases) {
    SCOPED_TRACE("saved level " + std::to_string(c.savedLevel));
    save_->SetLevel(c.savedLevel);
    // A new player is made for each case, because one that has been placed is not moved again. It
    // starts at (1, 1, 1), which is no spawn point, so a missed move shows.
    MakePlayer({1.0f, 1.0f, 1.0f}, 4.0f, false);
    ASSERT_EQ(system_->GetSpawnPointTransform()->Position(), c.position);
    Frames(1);
    EXPECT_TRUE(Placed());
    const platform::Vec3 position = PlayerTransform().Position();
    EXPECT_NEAR(position.x, c.position.x, 1e-5f);
    EXPECT_NEAR(position.y, c.position.y, 1e-5f);
    EXPECT_NEAR(position.z, c.position.z, 1e-5f);
    // The facing direction is (sin yaw, cos yaw) in x and z, after turning degrees into radians. A
    // yaw of 90 gives (1, 0), and 200 gives about (-0.34, -0.94).
    EXPECT_NEAR(PlayerTransform().Forward().x, std::sin(c.yaw * 0.017453292f), 1e-5f);
    EXPECT_NEAR(PlayerTransform().Forward().z, std::cos(c.yaw * 0.017453292f), 1e-5f);
    World().DelEntity(player_);
  }
}

TEST_F(InitSpawnPointSystemTest, TheAgentIsOffWhileTheTransformIsSet) {
  MakeSpawnPoint(0, {3.0f, 0.0f, 2.0f}, 0.0f);
  MakePlayer({1.0f, 0.0f, 1.0f}, 4.0f, false);
  Frames(1);
  // The fake agent notes where the object stood at each switch. "Off" at the old position followed
  // by "on" at the new one proves that the move happened in between; an agent left on could work
  // against the new position.
  ASSERT_EQ(agent_->calls.size(), 2u);
  EXPECT_EQ(agent_->calls[0].what, "off");
  EXPECT_EQ(agent_->calls[0].position, platform::Vec3(1.0f, 0.0f, 1.0f)) << "switched off before the move";
  EXPECT_EQ(agent_->calls[1].what, "on");
  EXPECT_EQ(agent_->calls[1].position, platform::Vec3(3.0f, 0.0f, 2.0f)) << "switched on at the spawn point";
  EXPECT_TRUE(agent_->IsAgentEnabled());
}

TEST_F(InitSpawnPointSystemTest, APlayerIsPlacedOnce) {
  platform::GameObject& point = MakeSpawnPoint(0, {3.0f, 0.0f, 2.0f}, 0.0f);
  MakePlayer({}, 4.0f, false);
  Frames(1);
  // Both the point and the player are moved after placement. If the system placed the player
  // again, it would end at (9, 0, 9), and the agent would have recorded more than its two
  // switches.
  point.GetTransform().SetPosition({9.0f, 0.0f, 9.0f});
  PlayerTransform().SetPosition({5.0f, 0.0f, 5.0f});
  Frames(3);
  EXPECT_EQ(PlayerTransform().Position(), platform::Vec3(5.0f, 0.0f, 5.0f));
  EXPECT_EQ(agent_->calls.size(), 2u);
}

TEST_F(InitSpawnPointSystemTest, WithoutAPointForTheSavedLevelThePlayerStaysUnplaced) {
  platform::testing::LogCapture log;
  MakeSpawnPoint(0, {3.0f, 0.0f, 2.0f}, 0.0f);
  // A point exists, but for level 0, so the lookup for level 3 returns null instead of falling
  // back to it. The agent must not be touched either, hence no recorded calls at all.
  save_->SetLevel(3);
  MakePlayer({1.0f, 0.0f, 1.0f}, 4.0f, false);
  EXPECT_EQ(system_->GetSpawnPointTransform(), nullptr);
  Frames(5);
  EXPECT_FALSE(Placed());
  EXPECT_EQ(PlayerTransform().Position(), platform::Vec3(1.0f, 0.0f, 1.0f));
  EXPECT_TRUE(agent_->calls.empty());
  EXPECT_LE(log.Count(platform::LogLevel::Warning), 1) << "said at most once, not every frame";

  // The point of that level turns up (a level scene loaded late): placed then.
  MakeSpawnPoint(3, {7.0f, 0.0f, 7.0f}, 0.0f);
  // One frame is enough, because the unplaced player is still looked at and the failed search is
  // not remembered.
  Frames(1);
  EXPECT_TRUE(Placed());
  EXPECT_EQ(PlayerTransform().Position(), platform::Vec3(7.0f, 0.0f, 7.0f));
}

}  // namespace
}  // namespace game::world_test
