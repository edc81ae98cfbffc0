/*
 * Walks the scripted player into the seller's zone and checks, frame by frame, when wood leaves
 * the wallet, when the building rises and what is saved. Start must run first and again after each
 * restart, because it caches pointers into the running game. WalkToTheSeller only sets the script;
 * StepUntilWoodChanges runs the frames and notes the first admission in the same count. One test
 * kills a forked process between two payments to see what the store kept.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/UpgradableBuildingsContainer.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/UpgradableBuilding.h"

namespace game::testing {
namespace {

const brevix::BXTag& kWood = BXTags::Resource_Wood;

// From the spawn point (0, 0, -6) into the zone in front of the seller's site, as the walk test goes.
constexpr const char* kToTheSeller = "joystick 0 -1 136\njoystick -1 0 51\n";

// Level 1 played headless: the player carries wood to the seller's site and
// pays it in, through the real pools, tweens, systems and preference store.
// The seller's level 1 is made to cost 3 wood.
class LevelPayInTest : public LevelFixture {
 protected:
  void Start(const std::filesystem::path& folder) {
    StartLevelIn(folder);
    container_ = brevix::BXContextRoot::Container();
    world_ = Root("Seller Hut").GetBehaviour<brevix::BXEntity>()->World();
    seller_ = Root("Seller Hut").GetBehaviour<brevix::BXEntity>()->PackedEntity().id;
    player_ = Root("Player").GetBehaviour<brevix::BXEntity>()->PackedEntity();
    wallet_ = container_->Resolve<CraftResourcesService>();
    // Zeroed for each run, so a count after a restart leaves out the builds of the run before.
    builds_ = 0;
    GameEvents::GameTask_UpdateBuildTask.AddListener(
        *container_->Resolve<brevix::IBXEventsService>(),
        [this](const brevix::BXEvent&, platform::GameObject* const& building) {
          // The event carries the building it is about, so those for other buildings are passed
          // over.
          if (building == &Root("Seller Hut")) ++builds_;
        });
    // Set on the loaded component, not in the assets, so each run has to set it again.
    Seller().upgradesData.at(1).upgradePricesData.at(0).price = 3;
  }

  [[nodiscard]] UpgradableBuilding& Seller() const { return world_->GetPool<UpgradableBuilding>().Get(seller_); }
  // A missing entry counts as 0, so callers cannot tell "never paid" from "paid and reset".
  [[nodiscard]] int PaidWood() const {
    const auto& counts = Seller().currentResourceCounts;
    const auto found = counts.find(kWood);
    return found != counts.end() ? found->second : 0;
  }
  [[nodiscard]] bool Admitted() const {
    const auto* zone = world_->FindPool<CanInteract>();
    return zone != nullptr && zone->Has(seller_) && zone->Get(seller_).InteractingPackedEntity.Contains(player_);
  }
  void WalkToTheSeller() { Play(kToTheSeller, "to the seller"); }

  // Steps until the wood count changes; the frame it changed in, counted from `frame`.
  int StepUntilWoodChanges(int& frame, int limit = 400) {
    const int before = wallet_->GetResourceCount(kWood);
    for (int i = 0; i < limit; ++i) {
      Engine().Step();
      ++frame;
      // Checked before the wood, so an admission is noted even if the wood changes in that same
      // frame. Only the first one is kept.
      if (admitted_ < 0 && Admitted()) admitted_ = frame;
      // Any change ends the wait, whatever its size, since one landing can move more than one
      // unit. The callers check the amount.
      if (wallet_->GetResourceCount(kWood) != before) return frame;
    }
    return -1;
  }

  brevix::BXContainer* container_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Entity seller_ = -1;
  platform::ecs::PackedEntity player_;
  CraftResourcesService* wallet_ = nullptr;
  int builds_ = 0;
  // -1 until the player is first admitted. Start does not reset it, so it is meaningful only for a
  // test's first walk.
  int admitted_ = -1;
};

TEST_F(LevelPayInTest, ThreeWoodBuildTheSellerInTwoLandingsAndTheBuildingComesBackAfterARestart) {
  const auto folder = FreshDataFolder("LevelPayInTest.restart");
  Start(folder);
  // A failed ASSERT inside Start leaves only Start, so the test has to stop itself here before it
  // uses the cached pointers.
  ASSERT_FALSE(HasFailure());
  wallet_->AddResource(kWood, 4);
  ASSERT_TRUE(world_->GetPool<game::IsLoaded>().Has(seller_));
  WalkToTheSeller();

  int frame = 0;
  const int first = StepUntilWoodChanges(frame);
  ASSERT_GE(first, 0) << "nothing was paid";
  ASSERT_GE(admitted_, 0);
  // Asked, made and thrown in the admitting frame, whose tween update is the throw's first of 13.
  EXPECT_EQ(first, admitted_ + 12);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 3);
  EXPECT_EQ(PaidWood(), 1);
  // `frame` runs on from the first call. This flight's 13 frames begin in the frame after the
  // landing and so end 13 later; the first ended 12 after the admission because the admitting
  // frame was already one of its 13.
  const int second = StepUntilWoodChanges(frame);
  EXPECT_EQ(second - first, 13) << "the next token is asked for in the frame after a landing";
  // The second landing brings 2 units: the wallet goes from 3 to 1 and the paid wood from 1 to 3,
  // the full price.
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 1);
  EXPECT_EQ(PaidWood(), 3);
  EXPECT_EQ(Seller().currentLevel, 0);

  Engine().Step();
  EXPECT_EQ(Seller().currentLevel, 1) << "built in the frame after the paying landing";
  ASSERT_NE(Seller().upgradesData.at(1).buildingObject.Get(), nullptr);
  EXPECT_TRUE(Seller().upgradesData.at(1).buildingObject->ActiveSelf()) << "the hut stands";
  EXPECT_EQ(PaidWood(), 0);
  EXPECT_EQ(builds_, 1);
  const auto saved = SavedRecord("Seller Hut");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->currentLevel, 1);
  // The wood entry stays in the record with a count of 0 rather than being dropped.
  ASSERT_EQ(saved->currentResourcesCounts.size(), 1u);
  EXPECT_EQ(saved->currentResourcesCounts[0].resourceTagName, kWood);
  EXPECT_EQ(saved->currentResourcesCounts[0].count, 0);
  // 60 frames would hold four more flights of 13, and the wallet still has 1 wood to take.
  for (int i = 0; i < 60; ++i) Engine().Step();
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 1) << "a built seller takes nothing more";
  EXPECT_EQ(builds_, 1);
  ASSERT_TRUE(errors.empty()) << errors.front();

  // The same data folder, a new run.
  game.reset();
  // The cached world, wallet and container went with the old game; Start fetches the new ones.
  Start(folder);
  ASSERT_FALSE(HasFailure());
  Engine().Step();
  EXPECT_EQ(Seller().currentLevel, 1);
  EXPECT_TRUE(Seller().upgradesData.at(1).buildingObject->ActiveSelf());
  EXPECT_EQ(PaidWood(), 0);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 1);
  EXPECT_EQ(builds_, 1) << "the restored level is told to the task chain once";
  ASSERT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelPayInTest, FourWoodGatheredAtTheFirstTreeThenThreeOfThemBuildTheSeller) {
  Start(FreshDataFolder("LevelPayInTest.gather"));
  ASSERT_FALSE(HasFailure());
  // Beside Tree 1, as the gathering test stands, until its four logs are in the wallet.
  Play("joystick 0 1 26\njoystick -1 0 70\n", "gather");
  ASSERT_GE(StepUntil([&] { return wallet_->GetResourceCount(kWood) == 4; }, 900), 0) << "four logs never came";
  // Further frames, to show that no fifth log arrives late.
  for (int i = 0; i < 30; ++i) Engine().Step();
  ASSERT_EQ(wallet_->GetResourceCount(kWood), 4);

  // Back right to the spawn's x, then down and left into the seller's zone.
  Play("joystick 1 0 70\njoystick 0 -1 162\njoystick -1 0 51\n", "to the seller");
  // The gathering was stepped without StepUntilWoodChanges, so admitted_ is still unset and both
  // it and `first` count from here.
  int frame = 0;
  const int first = StepUntilWoodChanges(frame, 600);
  ASSERT_GE(first, 0) << "nothing was paid";
  EXPECT_EQ(first, admitted_ + 12);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 3);
  const int second = StepUntilWoodChanges(frame);
  EXPECT_EQ(second - first, 13);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 1);
  Engine().Step();
  EXPECT_EQ(Seller().currentLevel, 1);
  EXPECT_EQ(builds_, 1);
  const auto saved = SavedRecord("Seller Hut");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->currentLevel, 1);
  ASSERT_EQ(saved->currentResourcesCounts.size(), 1u);
  EXPECT_EQ(saved->currentResourcesCounts[0].count, 0);
  ASSERT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelPayInTest, AProcessKilledBetweenTwoLandingsLosesNothingPaidAndPaysNothingTwice) {
  const auto folder = FreshDataFolder("LevelPayInTest.kill");
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  // Forked before this test starts a game, so the child boots its own and the parent has none
  // until the child is dead.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::close(report[0]);
    Start(folder);
    // The child must not return into the test runner. _exit ends it without destructors or exit
    // handlers, and the codes 2, 3 and 4 tell which step failed.
    if (HasFailure()) ::_exit(2);
    wallet_->AddResource(kWood, 4);
    WalkToTheSeller();
    int frame = 0;
    if (StepUntilWoodChanges(frame) < 0) ::_exit(3);
    // Killed right after the first landing, before the frame that ends with the building's save.
    const char landed = 1;
    if (::write(report[1], &landed, 1) != 1) ::_exit(4);
    // Holds the game at this frame until SIGKILL, which cannot be caught, so no shutdown code gets
    // to save anything.
    for (;;) ::pause();
  }
  ::close(report[1]);
  char landed = 0;
  // Blocks until the child's byte arrives. The parent has closed its own write end, so a child
  // that exits early gives end of file here instead of a hang.
  const bool reported = ::read(report[0], &landed, 1) == 1;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(report[0]);
  // Asserted only after the child is reaped and the pipe closed, so a failure leaves no process
  // behind.
  ASSERT_TRUE(reported) << "the child ended before its first landing, status " << status;

  Start(folder);
  ASSERT_FALSE(HasFailure());
  Engine().Step();
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 3);
  EXPECT_EQ(PaidWood(), 1);
  EXPECT_EQ(wallet_->GetResourceCount(kWood) + PaidWood(), 4) << "every unit is in the wallet or in the building";

  WalkToTheSeller();
  int frame = 0;
  // Resumes with 3 wood in the wallet and 1 paid. One unit lands, leaving 2 and 2; then only 1 is
  // owed, so the next landing leaves 1 and 3.
  ASSERT_GE(StepUntilWoodChanges(frame), 0);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 2) << "a new admission starts the batch at 1";
  ASSERT_GE(StepUntilWoodChanges(frame), 0);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 1) << "the next batch of 2 is held to the 1 still owed";
  Engine().Step();
  EXPECT_EQ(Seller().currentLevel, 1);
  EXPECT_EQ(wallet_->GetResourceCount(kWood), 1);
  ASSERT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game::testing
