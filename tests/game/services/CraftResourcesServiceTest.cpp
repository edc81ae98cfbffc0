/*
 * Tests the wallet of craft resources: how it takes over the saved counts, changes and saves them,
 * and tells listeners. Most cases start the services through the shared fixture, where the
 * wallet's set-up finishes a frame after the start, and compare the count, the stored value and
 * the recorded events. The last group adds resources before that set-up is done, and there the
 * order of injection, change and frame is the point of the test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

using brevix::BXTag;

class CraftResourcesServiceTest : public ::testing::Test, public testing::GameServicesFixture {
 protected:
  // Records every count event of the wallet as (tag name, total).
  void Record() {
    // Only changes after this call are recorded, so a test places it before or after its preparing
    // steps on purpose.
    counts_ = Wallet().OnCraftResourceCountChanged.Subscribe(
        [this](const BXTag& tag, int total) { changes.emplace_back(tag.Name(), total); });
  }

  std::vector<std::pair<std::string, int>> changes;

 private:
  platform::Subscription counts_;
};

TEST_F(CraftResourcesServiceTest, CleanStoreSetsUpEmptyWithoutEvents) {
  Start();
  // Recording starts between the start and the first frame, so events raised by the set-up itself
  // would be seen.
  Record();
  EXPECT_FALSE(Wallet().IsSetUp());
  Engine().RunFrames(1);
  EXPECT_TRUE(Wallet().IsSetUp());
  EXPECT_TRUE(changes.empty());
  for (const BXTag* tag : {&BXTags::Resource_Money, &BXTags::Resource_Wood, &BXTags::Resource_Rock}) {
    EXPECT_EQ(Wallet().GetResourceCount(*tag), 0);
    EXPECT_FALSE(Wallet().HasResource(*tag));
    // Asking for a count does not create its key in the store.
    EXPECT_FALSE(Store().Has("Resource_" + tag->Name()));
  }
}

TEST_F(CraftResourcesServiceTest, SetUpRaisesOneEventPerSavedCountInOrder) {
  Store().SetInt("Resource_Resource/Rock", 7);
  Store().SetInt("Resource_Resource/Money", 40);
  Store().SetInt("Resource_Resource/Wood", 0);
  Start();
  Record();
  Engine().RunFrames(1);
  // The events come with Money before Rock although Rock was stored first, so the order is not
  // that of the writes. Wood, saved as 0, raises no event.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"Resource/Money", 40}, {"Resource/Rock", 7}}));
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), 40);
  // A saved count of 0 still counts as held, unlike a tag with no saved key.
  EXPECT_TRUE(Wallet().HasResource(BXTags::Resource_Wood));
}

TEST_F(CraftResourcesServiceTest, AddAndSpendSaveTheTotalAndRaiseIt) {
  StartAndSettle();
  Record();
  Wallet().AddResource(BXTags::Resource_Wood, 5);
  Wallet().AddResource(BXTags::Resource_Wood, -3);
  Wallet().AddResource(BXTags::Resource_Wood, 0);
  Wallet().AddResource(BXTags::Resource_Rock, -2);
  // Wood goes 0 + 5 = 5, then 5 - 3 = 2. Adding 0 raises nothing, and Rock may drop below zero, to
  // -2.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{
                         {"Resource/Wood", 5}, {"Resource/Wood", 2}, {"Resource/Rock", -2}}));
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 2);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Rock", 0), -2);
  EXPECT_TRUE(Wallet().HasResource(BXTags::Resource_Wood));

  // The new wallet has only the store to read from, so the totals, the negative one included, must
  // have been saved.
  Restart();
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 2);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Rock), -2);
}

TEST_F(CraftResourcesServiceTest, TheCountEventSeesTheSavedTotal) {
  StartAndSettle();
  int storedWhenRaised = -1;
  // Reads the store from inside the event: the total must already be saved when listeners hear of
  // it, or this would still read -1.
  auto listener = Wallet().OnCraftResourceCountChanged.Subscribe(
      [&](const BXTag&, int) { storedWhenRaised = Store().GetInt("Resource_Resource/Money", -1); });
  Wallet().AddResource(BXTags::Resource_Money, 30);
  EXPECT_EQ(storedWhenRaised, 30);
}

TEST_F(CraftResourcesServiceTest, ATagNeverHeldIsCreatedSavedAndRaised) {
  StartAndSettle();
  Record();
  Wallet().AddResource(BXTags::Misc_Empty, 3);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Misc_Empty), 3);
  EXPECT_EQ(Store().GetInt("Resource_Misc/Empty", -1), 3);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"Misc/Empty", 3}}));
}

TEST_F(CraftResourcesServiceTest, ResetEmptiesACountAndRaisesOnlyWhenItWasNotEmpty) {
  StartAndSettle();
  // Added before the recording starts, so the list below holds nothing but what the resets raise.
  Wallet().AddResource(BXTags::Resource_Money, 12);
  Record();
  Wallet().ResetResource(BXTags::Resource_Money);
  Wallet().ResetResource(BXTags::Resource_Wood);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"Resource/Money", 0}}));
  EXPECT_EQ(Store().GetInt("Resource_Resource/Money", -1), 0);
  EXPECT_FALSE(Store().Has("Resource_Resource/Wood"));
}

// A count that would leave the saved int's range stops at its end instead of
// wrapping round to the other sign, and a whole count can always be taken away.
TEST_F(CraftResourcesServiceTest, CountsSaturateAtTheEndsOfTheirRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    int saved;
    int added;
    int total;
  };
  // The range is kept symmetric, from -kMax to kMax, so that any total can be negated without
  // overflow. That is why -kMax - 1 stays at -kMax, although kMin would still fit in an int, and
  // why a saved kMin is brought up to -kMax even when 0 is added.
  const Case cases[] = {
      {"one past the top", kMax, 1, kMax},
      {"the top plus the top", kMax, kMax, kMax},
      {"just below the top", kMax - 5, 5, kMax},
      {"one past the bottom", -kMax, -1, -kMax},
      {"the bottom minus the top", -kMax, kMin, -kMax},
      {"a saved count below the range", kMin, 0, -kMax},
      {"within the range", 10, -4, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The saved count has to be in the store before the restart, since the wallet reads it during
    // set-up.
    Store().SetInt("Resource_Resource/Money", c.saved);
    Restart();
    Wallet().AddResource(BXTags::Resource_Money, c.added);
    EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), c.total);
    EXPECT_EQ(Store().GetInt("Resource_Resource/Money", 0), c.total);
    Wallet().ResetResource(BXTags::Resource_Money);
    EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Money), 0);
  }
}

TEST_F(CraftResourcesServiceTest, NotEnoughIsAnnounced) {
  StartAndSettle();
  std::vector<std::string> asked;
  auto listener = Wallet().OnCraftResourceNotEnough.Subscribe([&](const BXTag& tag) { asked.push_back(tag.Name()); });
  Wallet().NotEnoughResource(BXTags::Resource_Rock);
  // A repeated request is announced again and not merged with the first.
  Wallet().NotEnoughResource(BXTags::Resource_Rock);
  EXPECT_EQ(asked, (std::vector<std::string>{"Resource/Rock", "Resource/Rock"}));
}

TEST_F(CraftResourcesServiceTest, RecordsOfTheDatabaseAndTheirGaps) {
  StartAndSettle();
  const CraftResourceData* wood = Wallet().GetCraftResourceData(BXTags::Resource_Wood);
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->ResourceName(), "Wood");
  EXPECT_EQ(Wallet().GetPrice(BXTags::Resource_Rock), 5);
  EXPECT_EQ(Wallet().GetIcon(BXTags::Resource_Money), "ui/money.png");
  EXPECT_EQ(Wallet().GetPrefab(BXTags::Resource_Wood), BXPrefabs::Craft_Resource_Wood);

  // A tag without a record in the database gives empty answers: null, a price of 0, an empty icon
  // and no prefab.
  EXPECT_EQ(Wallet().GetCraftResourceData(BXTags::Station_Watermill), nullptr);
  EXPECT_EQ(Wallet().GetPrice(BXTags::Station_Watermill), 0);
  EXPECT_EQ(Wallet().GetIcon(BXTags::Station_Watermill), "");
  EXPECT_TRUE(Wallet().GetPrefab(BXTags::Station_Watermill).IsNone());
}

// A change that reaches the wallet before its set-up has taken the saved
// counts must neither overwrite the saved count nor be lost.
class EarlyWalletChangeTest : public CraftResourcesServiceTest {
 protected:
  // The fixture's base is built first, so the store exists here, and the saved 10 is in place
  // before any test starts a service.
  EarlyWalletChangeTest() { Store().SetInt("Resource_Resource/Wood", 10); }
};

TEST_F(EarlyWalletChangeTest, BeforeTheBookkeepingIsInitialisedTheChangeIsHeldAndAddedToTheSavedCount) {
  // The wallet is injected without the bookkeeping's Init having run: its set-up has to wait.
  auto bookkeeping = std::make_shared<SaveControllerService>();
  auto wallet = std::make_shared<CraftResourcesService>();
  brevix::BXContainer container;
  container.Bind(testing::MakeCraftResourcesDatabase());
  container.Bind(bookkeeping);
  container.Bind(Save());
  // The bookkeeping is bound, so the wallet can be handed it, but only the wallet is injected. The
  // bookkeeping is thus present and not yet initialised.
  container.Inject(wallet.get());

  wallet->AddResource(BXTags::Resource_Wood, 3);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 10);
  // Passing frames do not end the wait; the set-up depends on the bookkeeping, not on time.
  Engine().RunFrames(3);
  EXPECT_FALSE(wallet->IsSetUp());

  // Injecting the bookkeeping initialises it, and the next frame lets the wallet finish: the saved
  // 10 plus the held 3 gives 13.
  container.Inject(bookkeeping.get());
  Engine().RunFrames(1);
  ASSERT_TRUE(wallet->IsSetUp());
  EXPECT_EQ(wallet->GetResourceCount(BXTags::Resource_Wood), 13);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 13);
}

TEST_F(EarlyWalletChangeTest, AfterTheBookkeepingIsInitialisedTheSetUpCompletesAtOnce) {
  Start();
  Record();
  ASSERT_FALSE(Wallet().IsSetUp());
  // The bookkeeping is ready and just the frame is missing, so this call finishes the set-up
  // itself before adding. Listeners therefore hear the saved 10 first and then 13.
  Wallet().AddResource(BXTags::Resource_Wood, 3);
  EXPECT_TRUE(Wallet().IsSetUp());
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 13);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 13);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"Resource/Wood", 10}, {"Resource/Wood", 13}}));

  // The waiting set-up wakes up later and must not add the saved count a second time.
  Engine().RunFrames(2);
  EXPECT_EQ(Wallet().GetResourceCount(BXTags::Resource_Wood), 13);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(EarlyWalletChangeTest, AnEarlyChangeOfATagOutsideTheSetUpIsSavedOnceTheSetUpRuns) {
  auto bookkeeping = std::make_shared<SaveControllerService>();
  auto wallet = std::make_shared<CraftResourcesService>();
  brevix::BXContainer container;
  container.Bind(testing::MakeCraftResourcesDatabase());
  container.Bind(bookkeeping);
  container.Bind(Save());
  container.Inject(wallet.get());
  // The change is held in the wallet without touching the store. This tag has no saved count to be
  // added to, so the held 2 becomes the whole total once the set-up runs, and Wood keeps its 10.
  wallet->AddResource(BXTags::Misc_Empty, 2);
  EXPECT_FALSE(Store().Has("Resource_Misc/Empty"));
  container.Inject(bookkeeping.get());
  Engine().RunFrames(1);
  EXPECT_EQ(Store().GetInt("Resource_Misc/Empty", -1), 2);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 10);
}

}  // namespace
}  // namespace game
