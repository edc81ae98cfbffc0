/*
 * Checks how PlayerService loads, changes, announces and saves tool and backpack levels, and how
 * it reads the upgrade tables, the backpack contents and the energy count. The service sets itself
 * up in a later frame, once the bookkeeping is ready, and the tests separate what holds before,
 * during and after that moment. Most of them start the services through the shared fixture, call
 * Record to collect events and then compare events, getters and raw store keys. Where Record is
 * called matters, since events raised earlier are not collected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/CraftToolNotFoundError.h"
#include "game/data/generated/BXTags.h"
#include "game/services/PlayerService.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

using brevix::BXTag;

class PlayerServiceTest : public ::testing::Test, public testing::GameServicesFixture {
 protected:
  // Called after the start, because it subscribes to the running player service. After Start() it
  // still catches the set-up's own announcement; after StartAndSettle() it sees just what the test
  // does.
  void Record() {
    backpack_ = Player().OnBackpackLevelUpgraded.Subscribe([this](int level) { backpackLevels.push_back(level); });
    tools_ = Player().OnCraftToolLevelUpgraded.Subscribe([this](const BXTag& tag) { tools.push_back(tag.Name()); });
    energy_ = Player().OnEnergyCountUpdated.Subscribe([this](int value) { energies.push_back(value); });
  }

  std::vector<int> backpackLevels;
  std::vector<std::string> tools;
  std::vector<int> energies;

 private:
  // The subscriptions come after the vectors their handlers fill, so they are destroyed first.
  platform::Subscription backpack_;
  platform::Subscription tools_;
  platform::Subscription energy_;
};

TEST_F(PlayerServiceTest, CleanStoreStartsAtToolLevelOneAndBackpackLevelZero) {
  Start();
  Record();
  // Until the set-up has run the level reads 0, even for a listed tool; one frame later it is the
  // default of 1.
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Axe), 0);
  EXPECT_EQ(Player().GetBackpackLevel(), 0);
  Engine().RunFrames(1);
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Axe), 1);
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Pickaxe), 1);
  // The set-up announces the backpack level even when it is 0, but raises no tool event. The
  // defaults it takes are not written to the store either.
  EXPECT_EQ(backpackLevels, std::vector<int>{0});
  EXPECT_TRUE(tools.empty());
  EXPECT_FALSE(Store().Has("Backpack"));
  EXPECT_FALSE(Store().Has("CraftTool_CraftTool/Axe"));
}

TEST_F(PlayerServiceTest, LevelsAreSavedAndComeBackInTheNextRun) {
  StartAndSettle();
  Record();
  Player().SetCraftToolLevel(BXTags::CraftTool_Pickaxe, 2);
  Player().SetBackpackLevel(2);
  EXPECT_EQ(tools, std::vector<std::string>{"CraftTool/Pickaxe"});
  EXPECT_EQ(backpackLevels, std::vector<int>{2});
  EXPECT_EQ(Store().GetInt("CraftTool_CraftTool/Pickaxe", -1), 2);
  EXPECT_EQ(Store().GetInt("Backpack", -1), 2);

  Restart();
  // The pickaxe's 2 comes from the store, while the axe was not upgraded and falls back to 1.
  // Backpack level 2 is the last entry of the table, with capacity 35.
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Pickaxe), 2);
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Axe), 1);
  EXPECT_EQ(Player().GetBackpackLevel(), 2);
  EXPECT_EQ(Player().GetCurrentBackpackCapacity(), 35);
}

TEST_F(PlayerServiceTest, SameBackpackLevelIsAnnouncedAgainButNotWritten) {
  Store().SetInt("Backpack", 1);
  StartAndSettle();
  Record();
  // Plants a value the service doesn't know about. A write of level 1 would replace the 9, so
  // finding 9 afterwards proves that nothing was written.
  Store().SetInt("Backpack", 9);
  Player().SetBackpackLevel(1);
  EXPECT_EQ(backpackLevels, std::vector<int>{1});
  EXPECT_EQ(Store().GetInt("Backpack", -1), 9);
}

TEST_F(PlayerServiceTest, UnlistedToolHasLevelZeroAndIgnoresLevelChanges) {
  StartAndSettle();
  Record();
  // The watermill is a valid tag that the tools database doesn't list. It reads 0 rather than the
  // default of 1, and setting it raises no event and stores no key.
  Player().SetCraftToolLevel(BXTags::Station_Watermill, 3);
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::Station_Watermill), 0);
  EXPECT_TRUE(tools.empty());
  EXPECT_FALSE(Store().Has("CraftTool_Station/Watermill"));
}

// An upgrade bought before the set-up has taken the saved levels has been
// paid for: it must be neither dropped nor overwritten by the saved level.
class EarlyUpgradeTest : public PlayerServiceTest {
 protected:
  // The levels are stored before a service starts, and differ from the defaults of 1 and 0, so a
  // saved level can be told from a default one.
  EarlyUpgradeTest() {
    Store().SetInt("CraftTool_CraftTool/Axe", 2);
    Store().SetInt("Backpack", 1);
  }

  // The player service injected while the bookkeeping's own Init has not run yet.
  void InjectPlayerOnly() {
    container.Bind(testing::MakeCraftToolsDatabase());
    container.Bind(testing::MakeBackpackDatabase());
    // Bound but not injected: the player gets a bookkeeping that isn't initialised, and so has to
    // hold its set-up back until InjectBookkeeping is called.
    container.Bind(bookkeeping);
    container.Bind(Save());
    container.Inject(player.get());
  }
  void InjectBookkeeping() { container.Inject(bookkeeping.get()); }

  brevix::BXContainer container;
  std::shared_ptr<SaveControllerService> bookkeeping = std::make_shared<SaveControllerService>();
  std::shared_ptr<PlayerService> player = std::make_shared<PlayerService>();
};

TEST_F(EarlyUpgradeTest, UpgradesBeforeTheBookkeepingIsReadyAreHeldThenWinOverTheSavedLevels) {
  InjectPlayerOnly();
  std::vector<int> levels;
  auto subscription = player->OnBackpackLevelUpgraded.Subscribe([&](int level) { levels.push_back(level); });
  player->SetCraftToolLevel(BXTags::CraftTool_Axe, 3);
  player->SetBackpackLevel(2);
  // The level of an unlisted tool is set early as well, and is gone after the set-up: it reads 0
  // below.
  player->SetCraftToolLevel(BXTags::Station_Watermill, 4);
  EXPECT_EQ(player->GetCraftToolLevel(BXTags::CraftTool_Axe), 3);
  EXPECT_EQ(player->GetBackpackLevel(), 2);
  EXPECT_EQ(Store().GetInt("CraftTool_CraftTool/Axe", -1), 2) << "nothing is written before the saved levels are known";
  // Passing frames alone don't complete the set-up; it waits for the bookkeeping.
  Engine().RunFrames(3);
  EXPECT_FALSE(player->IsSetUp());

  InjectBookkeeping();
  Engine().RunFrames(1);
  ASSERT_TRUE(player->IsSetUp());
  EXPECT_EQ(player->GetCraftToolLevel(BXTags::CraftTool_Axe), 3);
  EXPECT_EQ(player->GetCraftToolLevel(BXTags::CraftTool_Pickaxe), 1);
  EXPECT_EQ(player->GetCraftToolLevel(BXTags::Station_Watermill), 0);
  EXPECT_EQ(player->GetBackpackLevel(), 2);
  EXPECT_EQ(Store().GetInt("CraftTool_CraftTool/Axe", -1), 3);
  EXPECT_EQ(Store().GetInt("Backpack", -1), 2);
  // Level 2 is announced twice: at once when the early upgrade is made, and again when the set-up
  // completes. The saved level 1 is not announced.
  EXPECT_EQ(levels, (std::vector<int>{2, 2}));
}

TEST_F(EarlyUpgradeTest, AnUpgradeOnceTheBookkeepingIsReadyCompletesTheSetUpAtOnce) {
  Start();
  Record();
  ASSERT_FALSE(Player().IsSetUp());
  // No frame has run yet. The call first completes the set-up, which announces the saved level 1,
  // and then applies the upgrade, which gives the events 1 and 2.
  Player().SetBackpackLevel(2);
  ASSERT_TRUE(Player().IsSetUp());
  EXPECT_EQ(Player().GetBackpackLevel(), 2);
  EXPECT_EQ(Player().GetCraftToolLevel(BXTags::CraftTool_Axe), 2);
  EXPECT_EQ(Store().GetInt("Backpack", -1), 2);
  EXPECT_EQ(backpackLevels, (std::vector<int>{1, 2}));

  // The waiting set-up wakes up later and must not take the saved level again.
  Engine().RunFrames(2);
  EXPECT_EQ(Player().GetBackpackLevel(), 2);
  EXPECT_EQ(backpackLevels.size(), 2u);
}

TEST_F(PlayerServiceTest, UnknownToolLookupsThrowTheirText) {
  StartAndSettle();
  const BXTag& unknown = BXTags::Station_Watermill;
  // The lookups that must return table data throw for an unlisted tool, unlike GetCraftToolLevel,
  // which answers 0 for the same tag.
  for (const auto& lookup : std::vector<std::function<void()>>{
           [&] { (void)Player().GetCraftToolData(unknown); },
           [&] { (void)Player().GetCraftToolLevelsCount(unknown); },
           [&] { (void)Player().GetCraftToolUpgradeData(unknown, 1); },
       }) {
    try {
      lookup();
      ADD_FAILURE() << "no error for an unknown tool";
    } catch (const CraftToolNotFoundError& error) {
      EXPECT_STREQ(error.what(), "Can't find craft tool in database: Station/Watermill");
    }
  }
}

struct ClampCase {
  int level;
  float axeHitPower;
  int backpackCapacity;
};

class PlayerLevelClampTest : public PlayerServiceTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(PlayerLevelClampTest, LevelsOutsideTheTablesReadTheNearestEntry) {
  StartAndSettle();
  EXPECT_EQ(Player().GetCraftToolUpgradeData(BXTags::CraftTool_Axe, GetParam().level).HitPower(),
            GetParam().axeHitPower);
  EXPECT_EQ(Player().GetBackpackUpgradeData(GetParam().level).Capacity(), GetParam().backpackCapacity);
}

// The axe has levels 0 to 3 and the backpack 0 to 2, so the two clamp at different points: level 3
// is still the axe's own entry (5.0) but already reads the backpack's last one (35). Level -1
// reads entry 0 of both.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerLevelClampTest,
                         ::testing::Values(ClampCase{-1, 1.0f, 10}, ClampCase{0, 1.0f, 10}, ClampCase{2, 3.0f, 35},
                                           ClampCase{3, 5.0f, 35}, ClampCase{4, 5.0f, 35}, ClampCase{100, 5.0f, 35}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) {
                           // GoogleTest accepts just letters, digits and underscores in these
                           // names, so -1 becomes Minus1.
                           const int level = info.param.level;
                           return (level < 0 ? "Minus" + std::to_string(-level) : std::to_string(level));
                         });

TEST_F(PlayerServiceTest, TableSizes) {
  StartAndSettle();
  EXPECT_EQ(Player().GetCraftToolLevelsCount(BXTags::CraftTool_Axe), 4);
  EXPECT_EQ(Player().GetCraftToolLevelsCount(BXTags::CraftTool_Pickaxe), 3);
  EXPECT_EQ(Player().GetBackpackLevelsCount(), 3);
  EXPECT_EQ(Player().GetCraftToolData(BXTags::CraftTool_Pickaxe).ToolName(), "Pickaxe");
}

TEST_F(PlayerServiceTest, BackpackCountsOnlyItsOwnResources) {
  StartAndSettle();
  Wallet().AddResource(BXTags::Resource_Wood, 4);
  Wallet().AddResource(BXTags::Resource_Rock, 3);
  Wallet().AddResource(BXTags::Resource_Money, 100);
  // 4 wood + 3 rock = 7; the 100 money is not among the backpack's tags. The count could exceed no
  // limit here, as level 0 holds 10.
  EXPECT_EQ(Player().GetCurrentBackpackItemsCount(), 7);
  EXPECT_TRUE(Player().HasTagInBackpack(BXTags::Resource_Wood));
  EXPECT_FALSE(Player().HasTagInBackpack(BXTags::Resource_Money));
  EXPECT_EQ(Player().GetCurrentBackpackCapacity(), 10);
}

TEST_F(PlayerServiceTest, EnergyIsAnnouncedOnlyWhenItChanges) {
  StartAndSettle();
  Record();
  // The energy starts at 0, so this call is silent, as is the second 5.
  Player().SetCurrentEnergyCount(0);
  Player().SetCurrentEnergyCount(5);
  Player().SetCurrentEnergyCount(5);
  Player().SetCurrentEnergyCount(2);
  EXPECT_EQ(energies, (std::vector<int>{5, 2}));
  EXPECT_EQ(Player().GetCurrentEnergyCount(), 2);
}

// The backpack's tags decide what it holds: none listed accepts everything and counts nothing.
TEST(PlayerBackpackWithoutTagsTest, AcceptsEveryTagAndCountsNothing) {
  testing::StoreFixture store;
  platform::Engine engine;
  brevix::BXContainer container;
  container.Bind(testing::MakeCraftResourcesDatabase());
  container.Bind(testing::MakeCraftToolsDatabase());
  // An empty tag list with a single upgrade entry. The services are built by hand here because the
  // shared fixture binds a backpack that has tags.
  container.Bind(std::make_shared<BackpackDatabase>(std::vector<BXTag>{}, std::vector<BackpackUpgradeData>{{0, 5}}));
  auto wallet = std::make_shared<CraftResourcesService>();
  auto player = std::make_shared<PlayerService>();
  container.Bind(wallet);
  container.Bind(store.Save());
  container.Bind(player);
  container.Bind(std::make_shared<SaveControllerService>());
  container.Inject();
  engine.RunFrames(1);
  wallet->AddResource(BXTags::Resource_Wood, 4);
  // Money is accepted although it isn't listed, yet the 4 wood just added count as 0 items.
  EXPECT_TRUE(player->HasTagInBackpack(BXTags::Resource_Money));
  EXPECT_EQ(player->GetCurrentBackpackItemsCount(), 0);
}

}  // namespace
}  // namespace game
