#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "framework/entities/IBXWorldsService.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveKeys.h"
#include "game/world/buildings/StableId.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/Elevator.h"
#include "game/world/components/ResourcesStack.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/PreferenceStore.h"

namespace game::testing {
namespace {

using platform::Vec3;

// Level 1's buildings played headless on the real store, walked to by the
// scripted joystick at 5 units a second (0.078 a frame).
class BuildingsTest : public LevelFixture {
 protected:
  // A saved record of a building of level 1 at `level`, nothing paid.
  struct SavedBuilding {
    std::string name;
    Vec3 position;
    int level = 0;
  };

  // Starts the game on a store that already holds these records and counts.
  void StartWith(const std::vector<SavedBuilding>& buildings, int wood = 0, int rock = 0, int levelReached = 0) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    platform::RuntimeSettings settings;
    settings.userDataFolder = FreshDataFolder(std::string(info->test_suite_name()) + "." + info->name());
    {
      platform::PreferenceStore store(settings.userDataFolder / platform::PreferenceStore::kFileName);
      std::string records;
      for (const SavedBuilding& building : buildings) {
        if (!records.empty()) records += ",";
        records += R"({"id":)" + std::to_string(StableId("Level 1", building.name, building.position)) +
                   R"(,"currentLevel":)" + std::to_string(building.level) + R"(,"currentResourcesCounts":[]})";
      }
      ASSERT_TRUE(
          store.SetString(SaveKeys::UpgradableBuildings, R"({"containers":[)" + records + R"(],"isLoaded":true})"));
      if (levelReached > 0) {
        ASSERT_TRUE(store.SetInt(SaveKeys::Level, levelReached));
      }
      if (wood > 0) {
        ASSERT_TRUE(store.SetInt(SaveKeys::Resource(BXTags::Resource_Wood), wood));
      }
      if (rock > 0) {
        ASSERT_TRUE(store.SetInt(SaveKeys::Resource(BXTags::Resource_Rock), rock));
      }
    }
    StartLevel(std::move(settings));
  }

  void Walk(const std::string& steps) {
    Play(steps);
    ASSERT_GE(StepUntil([&] { return script->Finished(); }, 1000), 0) << "the script did not end";
  }

  [[nodiscard]] Vec3 PlayerPosition() const { return Root("Player").GetTransform().Position(); }
  [[nodiscard]] platform::ecs::World& World() const {
    return brevix::BXContextRoot::Container()->Resolve<brevix::IBXWorldsService>()->Default();
  }
  template <class T>
  [[nodiscard]] T& ComponentOf(const std::string& root) const {
    return World().GetPool<T>().Get(Root(root).GetBehaviour<brevix::BXEntity>()->PackedEntity().id);
  }
  [[nodiscard]] const platform::GameObject& Child(const std::string& root,
                                                  std::initializer_list<const char*> path) const {
    const platform::GameObject* node = &Root(root);
    for (const char* name : path) {
      node = node->FindChild(name);
      if (node == nullptr) throw std::runtime_error(root + " has no child \"" + name + "\"");
    }
    return *node;
  }
};

TEST_F(BuildingsTest, TheBuiltLiftCarriesThePlayerUpToThePlateauAndBackDown) {
  StartWith({{"Lift", {11.6f, 0.0f, 4.0f}, 1}});
  Engine().RunFrames(2);
  ASSERT_EQ(ComponentOf<UpgradableBuilding>("Lift").currentLevel, 1) << "the saved lift is restored as built";
  EXPECT_TRUE(Child("Lift", {"Tower"}).ActiveSelf());

  // Up the screen between the workshop and the house, right past the house,
  // then up onto the platform against the cliff, and stand.
  Walk("joystick 0 1 115\njoystick 1 0 118\njoystick 0 1 51\n");
  const Vec3 foot = PlayerPosition();
  ASSERT_NEAR(foot.x, 9.2f, 0.3f);
  ASSERT_NEAR(foot.z, 7.0f, 0.3f);
  ASSERT_NEAR(foot.y, 0.0f, 0.15f);

  // A second of standing admits the rider, a second carries it up.
  const int up = StepUntil([&] { return PlayerPosition().y > 5.9f && ComponentOf<Elevator>("Lift").isUp; }, 300);
  ASSERT_GE(up, 0) << "the lift did not carry the player up";
  EXPECT_GE(up, 100);
  Engine().Step();
  const Vec3 top = PlayerPosition();
  EXPECT_NEAR(top.y, 6.0f, 0.15f) << "set down on the plateau";
  EXPECT_LE(top.x, 8.0f) << "on the plateau's edge, not in the air beside it";
  EXPECT_NEAR(Child("Lift", {"Platform"}).GetTransform().Position().y, 6.0f, 0.01f);

  // Walk onto the plateau: the player walks on its mesh there.
  Walk("joystick -1 0 26\n");
  EXPECT_NEAR(PlayerPosition().y, 6.0f, 0.15f);
  EXPECT_LT(PlayerPosition().x, top.x - 1.5f);

  // Back to the platform's edge and stand: the lift takes the player down.
  Walk("joystick 1 0 26\n");
  const int down = StepUntil([&] { return PlayerPosition().y < 0.2f && !ComponentOf<Elevator>("Lift").isUp; }, 300);
  ASSERT_GE(down, 0) << "the lift did not carry the player down";
  Engine().Step();
  EXPECT_NEAR(PlayerPosition().y, 0.0f, 0.15f);
  EXPECT_NEAR(Child("Lift", {"Platform"}).GetTransform().Position().y, 0.0f, 0.01f);

  // The player walks away on the ground.
  const Vec3 bottom = PlayerPosition();
  Walk("joystick 0 -1 40\n");
  EXPECT_LT(PlayerPosition().z, bottom.z - 2.5f);
  EXPECT_NEAR(PlayerPosition().y, 0.0f, 0.15f);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildingsTest, AfterARestartOnThePlateauTheLiftWaitsAtTheTopAndFirstGoesDown) {
  StartWith({{"Lift", {11.6f, 0.0f, 4.0f}, 1}}, 0, 0, 1);
  EXPECT_NEAR(Child("Lift", {"Platform"}).GetTransform().Position().y, 6.0f, 0.01f) << "up from the first frame";
  EXPECT_NEAR(PlayerPosition().y, 6.0f, 0.15f) << "the player starts on the plateau";
  Engine().RunFrames(2);
  EXPECT_TRUE(ComponentOf<Elevator>("Lift").isUp);

  // Right along the plateau, then down the screen to its edge beside the platform.
  Walk("joystick 1 0 97\njoystick 0 -1 38\n");
  ASSERT_NEAR(PlayerPosition().y, 6.0f, 0.15f);
  const int down = StepUntil([&] { return PlayerPosition().y < 0.2f && !ComponentOf<Elevator>("Lift").isUp; }, 300);
  ASSERT_GE(down, 0) << "the first ride did not go down";
  EXPECT_NEAR(Child("Lift", {"Platform"}).GetTransform().Position().y, 0.0f, 0.01f);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildingsTest, WalkingIntoTheBuiltPortalOnThePlateauEndsTheLevel) {
  StartWith({{"Lift", {11.6f, 0.0f, 4.0f}, 1}, {"Portal Gate", {0.0f, 6.0f, 16.0f}, 1}});
  Engine().RunFrames(2);
  ASSERT_TRUE(Child("Portal Gate", {"Ring"}).ActiveSelf()) << "the saved gate is restored as built";

  Walk("joystick 0 1 115\njoystick 1 0 118\njoystick 0 1 51\n");
  ASSERT_GE(StepUntil([&] { return PlayerPosition().y > 5.9f; }, 300), 0) << "the lift did not carry the player up";
  Engine().Step();

  // Along the plateau's east edge to behind the gate, then into its glow.
  Play("joystick 0 1 149\njoystick -1 0 97\n");
  bool unloaded = false;
  const int frames = StepUntil(
      [&] {
        unloaded = unloaded || Engine().FindSceneByPath(kLevelPath) == nullptr;
        return unloaded;
      },
      700);
  ASSERT_GE(frames, 0) << "the portal did not end the level";
  EXPECT_GT(frames, 149 + 97) << "not before the player has walked into the glow";
  script.reset();
  ASSERT_GE(StepUntil([&] { return LevelActive(); }), 0) << "the level did not come back";
  Engine().RunFrames(3);
  EXPECT_EQ(ComponentOf<UpgradableBuilding>("Lift").currentLevel, 0) << "the next level starts from a fresh run";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildingsTest, PayingForTheWatermillsWheelsGivesEnergyTwoWhichOpensTheBridge) {
  StartWith({}, 10, 10);
  Engine().RunFrames(2);
  auto* player = brevix::BXContextRoot::Container()->Resolve<PlayerService>();
  EXPECT_EQ(player->GetCurrentEnergyCount(), 0);
  EXPECT_TRUE(Child("Bridge", {"Energy Needed"}).ActiveSelf()) << "the bridge shows the energy it needs";
  EXPECT_FALSE(Child("Bridge", {"Zone"}).ActiveSelf()) << "and takes no payment";
  EXPECT_FALSE(Child("Bridge", {"Cable", "Cable On"}).ActiveSelf());

  // Up the screen to below the workshop, left past it, up beside the watermill
  // and left into its zone, and stand.
  Walk("joystick 0 1 67\njoystick -1 0 128\njoystick 0 1 54\njoystick -1 0 26\n");
  const Vec3 stop = PlayerPosition();
  ASSERT_NEAR(stop.x, -12.0f, 0.4f);
  ASSERT_NEAR(stop.z, 3.4f, 0.4f);

  const int first = StepUntil([&] { return player->GetCurrentEnergyCount() == 1; }, 1500);
  ASSERT_GE(first, 0) << "10 wood did not build the watermill and its first wheel";
  EXPECT_EQ(ComponentOf<UpgradableBuilding>("Watermill").currentLevel, 1);
  EXPECT_TRUE(Child("Watermill", {"Mill"}).ActiveSelf());
  EXPECT_TRUE(Child("Watermill", {"Cable", "Cable On"}).ActiveSelf()) << "the mill's own cable lights once built";
  EXPECT_TRUE(Child("Bridge", {"Energy Needed"}).ActiveSelf()) << "energy 1 is not enough";

  const int second = StepUntil([&] { return player->GetCurrentEnergyCount() == 2; }, 1500);
  ASSERT_GE(second, 0) << "10 rock did not raise the watermill and unlock its second wheel";
  EXPECT_EQ(ComponentOf<UpgradableBuilding>("Watermill").currentLevel, 2);
  Engine().Step();
  EXPECT_FALSE(Child("Bridge", {"Energy Needed"}).ActiveSelf());
  EXPECT_TRUE(Child("Bridge", {"Zone"}).ActiveSelf()) << "the bridge takes payment now";
  EXPECT_TRUE(Child("Bridge", {"Cable", "Cable On"}).ActiveSelf());
  EXPECT_FALSE(Child("Bridge", {"Cable", "Cable Off"}).ActiveSelf());
  EXPECT_TRUE(Child("Bridge", {"Deck"}).ActiveSelf()) << "its deck shows what it will be";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildingsTest, ABuiltHouseThrowsCoinsOntoItsPileWhichThePlayerPicksIntoTheWallet) {
  StartWith({{"House", {5.0f, 0.0f, 0.0f}, 1}});
  auto* wallet = brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>();
  const auto pile = [&] { return ComponentOf<ResourcesStack>("House").resourcesList; };
  const auto landed = [&] {
    int count = 0;
    for (const platform::ecs::PackedEntity coin : pile()) {
      const auto entity = platform::ecs::Unpack(&World(), coin);
      if (entity && World().GetPool<CraftResourceReady>().Has(*entity)) ++count;
    }
    return count;
  };

  // A newly restored house throws its first batch of 3 at once, a coin a quarter second.
  const int thrown = StepUntil([&] { return landed() == 3; }, 200);
  ASSERT_GE(thrown, 0) << "the house threw no batch of 3";
  EXPECT_EQ(pile().size(), 3u);
  EXPECT_EQ(wallet->GetResourceCount(BXTags::Resource_Money), 0) << "money counts once picked";
  EXPECT_FALSE(Child("House", {"Full Label"}).ActiveSelf());
  const auto batchLanded = Engine().GetTime().FrameCount();

  // Up the screen, right along the front of the house, then up beside the pile.
  Walk("joystick 0 1 45\njoystick 1 0 96\njoystick 0 1 32\n");
  const int picked = StepUntil([&] { return wallet->GetResourceCount(BXTags::Resource_Money) == 3; }, 200);
  ASSERT_GE(picked, 0) << "the player did not pick the coins";
  EXPECT_TRUE(pile().empty()) << "picked coins leave the pile";

  // The next batch begins 5 s after the last coin of this one was thrown, which
  // landed 0.3 s later; its first coin comes a quarter second in and lands 0.3 s after.
  ASSERT_GE(StepUntil([&] { return landed() > 0 || wallet->GetResourceCount(BXTags::Resource_Money) > 3; }, 400), 0);
  const auto between = Engine().GetTime().FrameCount() - batchLanded;
  EXPECT_GE(between, 5.0 * 64 - 8);
  EXPECT_LE(between, 5.25 * 64 + 8);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game::testing
