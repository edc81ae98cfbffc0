/*
 * Checks how a drop request is turned into a token, apart from the throw and the landing. Only
 * CharacterDropResourceSystem runs, against a scripted pool service whose next answer each test
 * sets. The request put on the character by the fixture then shows the outcome: it stays unspawned
 * after a failure, is removed if the token is unusable, or is flagged as spawned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BuildingsFixture.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/data/generated/BXTags.h"
#include "game/world/buildings/CharacterDropResourceSystem.h"
#include "game/world/components/CanDropResource.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/IsDropping.h"

namespace game::world_test {
namespace {

// Pools that hand out the object the test prepared, or fail, and keep what they took back.
class ScriptedPools final : public platform::Object, public brevix::IBXPoolsService {
 public:
  // What the next Spawn hands out. Null makes it fail.
  platform::GameObject* next = nullptr;
  // Counts attempts, including those that fail.
  int spawns = 0;
  std::vector<platform::GameObject*> despawned;

  [[nodiscard]] brevix::BXPoolSpawnCallback OnPoolSpawn() const override { return {}; }
  void SetOnPoolSpawn(brevix::BXPoolSpawnCallback /*callback*/) override {}
  [[nodiscard]] brevix::BXPoolDespawnCallback OnPoolDespawn() const override { return {}; }
  void SetOnPoolDespawn(brevix::BXPoolDespawnCallback /*callback*/) override {}
  [[nodiscard]] bool IsInitialized() const override { return true; }
  // Hands out the same prepared object on each call and moves it only when the settings carry a
  // position, so a test can see where the token was asked for.
  bool Spawn(const brevix::BXPrefab& /*key*/, const brevix::BXPrefabSpawnSettings& settings,
             platform::GameObject*& object) override {
    ++spawns;
    object = next;
    if (object != nullptr && settings.Position) object->GetTransform().SetPosition(*settings.Position);
    return object != nullptr;
  }
  bool Despawn(platform::GameObject* object) override {
    despawned.push_back(object);
    return object != nullptr;
  }
  void DespawnAll() override {}
};

// A character with a request for wood already waiting. No target is set, since nothing in this
// list throws the token.
class TokenSpawnTest : public BuildingsFixture {
 protected:
  TokenSpawnTest() {
    // The scripted pools must be bound before Start, so that the system is given them. Their
    // member initialiser has already run by the time this body does.
    Container().Bind<brevix::IBXPoolsService>(pools_);
    AddList<CharacterDropResourceSystem>(ListStage::Frame);
    Start();
    platform::GameObject& object = MakeObject("Player");
    character_ = MakeEntity(object);
    World().GetPool<CanDropResource>().Add(character_);
    IsDropping& request = World().GetPool<IsDropping>().Add(character_);
    request.resourceTag = BXTags::Resource_Wood;
  }

  // Null once the request has been removed, which is how tests see that it ended.
  [[nodiscard]] const IsDropping* Request() const { return World().GetPool<IsDropping>().Find(character_); }

  std::shared_ptr<ScriptedPools> pools_ = std::make_shared<ScriptedPools>();
  platform::ecs::Entity character_ = -1;
};

// A failed spawn leaves the request untouched, so each of the two frames makes one attempt.
TEST_F(TokenSpawnTest, AFailedSpawnIsTriedAgainNextFrame) {
  Frames(2);
  EXPECT_EQ(pools_->spawns, 2);
  ASSERT_NE(Request(), nullptr);
  EXPECT_FALSE(Request()->resourceSpawned);
}

// The object has no entity to carry the drop mark, so it could not be thrown. Trying again would
// not help, so the object is returned and the request dropped.
TEST_F(TokenSpawnTest, ATokenWithoutAnEntityGoesBackAndEndsTheRequest) {
  pools_->next = &engine.CreateGameObject("Plain Wood");
  platform::testing::LogCapture log;
  Frames(1);
  EXPECT_EQ(Request(), nullptr) << "the request cannot block later payments";
  EXPECT_EQ(pools_->despawned, (std::vector<platform::GameObject*>{pools_->next}));
  // Further frames show that the count stays at 1 once the request is gone.
  Frames(2);
  EXPECT_EQ(pools_->spawns, 1) << "nothing more is made for the ended request";
}

// Over three frames a single token is made, because the resourceSpawned flag keeps the open
// request from spawning another. The mark on the token leads back to its character.
TEST_F(TokenSpawnTest, ATokenWithAnEntityIsMarkedWithItsCharacterOnce) {
  platform::GameObject& token = MakeObject("Wood");
  const platform::ecs::Entity item = MakeEntity(token);
  pools_->next = &token;
  platform::GameObject& dropPoint = engine.CreateGameObject("Drop Point");
  dropPoint.GetTransform().SetPosition({1.0f, 1.5f, -2.0f});
  World().GetPool<CanDropResource>().Get(character_).dropPoint = &dropPoint;
  Frames(3);
  // Exact equality is possible because no throwing system moves the token here.
  EXPECT_EQ(token.GetTransform().Position(), platform::Vec3(1.0f, 1.5f, -2.0f)) << "made at the drop point";
  EXPECT_EQ(pools_->spawns, 1);
  ASSERT_NE(Request(), nullptr);
  EXPECT_TRUE(Request()->resourceSpawned);
  ASSERT_TRUE(World().GetPool<InventoryResourceDropStarted>().Has(item));
  EXPECT_EQ(World().GetPool<InventoryResourceDropStarted>().Get(item).characterPackedEntity, Pack(character_));
}

}  // namespace
}  // namespace game::world_test
