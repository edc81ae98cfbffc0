#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "framework/entities/IBXWorldsService.h"
#include "game/automation/InputScriptPlayer.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/IsCrafted.h"
#include "game/world/components/IsCrafting.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/ResourceLabel.h"
#include "game/world/components/Spawned.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/support/Files.h"

namespace game::testing {
namespace {

using platform::ecs::Entity;

// Level 1 played headless: the scripted joystick walks the player to the
// first tree and leaves it standing there. Everything below is what the real
// systems, pools, tweens, animators and store make of that, frame by frame.
class GatheringTest : public LevelFixture {
 protected:
  struct Item {
    bool out = false;
    bool ready = false;
    bool picked = false;
  };

  void SetUp() override {
    StartLevel();
    ASSERT_FALSE(HasFailure());
    world_ = &brevix::BXContextRoot::Container()->Resolve<brevix::IBXWorldsService>()->Default();
    wallet_ = brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>();
    auto* events = brevix::BXContextRoot::Container()->Resolve<brevix::IBXEventsService>();
    GameEvents::GameTask_UpdateCollectResourceTask.AddListener(
        *events, [this](const brevix::BXEvent&, const brevix::BXTag& tag, const int& amount) {
          collected_.emplace_back(tag.Name(), amount);
          collectFrames_.push_back(frame_ + 1);  // heard inside the step that is about to be counted
        });
    tree_ = Root("Tree 1").GetBehaviour<brevix::BXEntity>()->PackedEntity().id;
    player_ = Root("Player").GetBehaviour<brevix::BXEntity>()->PackedEntity();
    parts_ = world_->GetPool<CraftResourcePoint>().Get(tree_).resourcePointGraphicParts;
  }

  // The shown part look of the tree; -1 for none.
  [[nodiscard]] int ShownPart() const {
    for (std::size_t k = 0; k < parts_.size(); ++k) {
      if (parts_[k].Get() != nullptr && parts_[k]->ActiveSelf()) return static_cast<int>(k);
    }
    return -1;
  }

  [[nodiscard]] int Haptics() const {
    int count = 0;
    for (const std::string& line : platform::testing::ReadLines(dataFolder / "outbox.jsonl")) {
      if (line.find("\"Haptics\"") != std::string::npos) ++count;
    }
    return count;
  }

  // One frame, and what it changed.
  void Step() {
    Engine().Step();
    ++frame_;
    const auto* admitted = world_->FindPool<CanInteract>();
    if (admitted_ < 0 && admitted != nullptr && admitted->Has(tree_) &&
        admitted->Get(tree_).InteractingPackedEntity.Contains(player_)) {
      admitted_ = frame_;
    }
    const bool crafting = world_->GetPool<IsCrafting>().Has(player_.id);
    if (crafting && craftingFrom_ < 0) craftingFrom_ = frame_;
    if (!crafting && craftingFrom_ >= 0 && craftingUntil_ < 0) craftingUntil_ = frame_;

    const CraftResourcePoint& point = world_->GetPool<CraftResourcePoint>().Get(tree_);
    if (point.currentHP < health_) {
      hitFrames_.push_back(frame_);
      shownAfterHit_.push_back(ShownPart());
    }
    health_ = point.currentHP;

    auto& empty = world_->GetPool<CraftResourcePointEmpty>();
    if (empty.Has(tree_)) {
      if (depleted_ < 0) {
        depleted_ = frame_;
        respawnLeft_ = empty.Get(tree_).respawnTimer;
      }
      if (empty.Get(tree_).respawnTimerEnds && !rising_) {
        rising_ = true;
        riseFrames_.push_back(frame_);
      }
    } else if (depleted_ >= 0 && risen_ < 0) {
      risen_ = frame_;
    }

    for (const Entity entity : world_->Filter<CraftResource, Spawned>().End()) {
      Item& item = items_[entity];
      if (!item.out && world_->GetPool<IsCrafted>().Has(entity)) {
        item = Item{true, false, false};
        spawnFrames_.push_back(frame_);
      }
      if (item.out && !item.ready && world_->GetPool<CraftResourceReady>().Has(entity)) {
        item.ready = true;
        readyFrames_.push_back(frame_);
      }
      if (item.out && !item.picked && world_->GetPool<CraftResourcePicked>().Has(entity)) {
        item.picked = true;
        pickFrames_.push_back(frame_);
      }
    }
    for (auto& [entity, item] : items_) {
      if (item.out && !world_->GetPool<Spawned>().Has(entity)) {
        item.out = false;
        backFrames_.push_back(frame_);
      }
    }

    const int wood = wallet_->GetResourceCount(BXTags::Resource_Wood);
    if (wood != wood_) woodFrames_.push_back(frame_);
    wood_ = wood;

    for (const Entity entity : world_->Filter<ResourceLabel, Spawned>().End()) {
      if (labels_.emplace(entity, frame_).second) labelFrames_.push_back(frame_);
      const ResourceLabel& label = world_->GetPool<ResourceLabel>().Get(entity);
      if (label.resourceText.Get() != nullptr) labelText_ = label.resourceText->GetText();
      labelCount_ = label.resourceCount;
      if (fadeFrame_ < 0 && world_->GetPool<game::IsLoaded>().Has(entity)) fadeFrame_ = frame_;
    }
    if (hapticsAtDepletion_ < 0 && depleted_ >= 0 && frame_ >= depleted_ + 30) hapticsAtDepletion_ = Haptics();
  }

  platform::ecs::World* world_ = nullptr;
  CraftResourcesService* wallet_ = nullptr;
  Entity tree_ = -1;
  platform::ecs::PackedEntity player_;
  std::vector<platform::ObjRef<platform::GameObject>> parts_;

  int frame_ = 0;
  int admitted_ = -1;
  int craftingFrom_ = -1;
  int craftingUntil_ = -1;
  float health_ = 4.0f;
  std::vector<int> hitFrames_;
  std::vector<int> shownAfterHit_;
  int depleted_ = -1;
  float respawnLeft_ = 0.0f;
  bool rising_ = false;
  std::vector<int> riseFrames_;
  int risen_ = -1;
  std::map<Entity, Item> items_;
  std::vector<int> spawnFrames_, readyFrames_, pickFrames_, backFrames_;
  int wood_ = 0;
  std::vector<int> woodFrames_;
  std::vector<std::pair<std::string, int>> collected_;
  std::vector<int> collectFrames_;
  std::map<Entity, int> labels_;
  std::vector<int> labelFrames_;
  std::string labelText_;
  int labelCount_ = 0;
  int fadeFrame_ = -1;
  int hapticsAtDepletion_ = -1;
};

// Frames of a timer set to `seconds` and counted down by 1/64 s a frame, as
// the systems count it in single precision, until it has run out.
int FramesToRunOut(float seconds) {
  int frames = 0;
  for (float left = seconds; left > 0.0f; left -= 1.0f / 64.0f) ++frames;
  return frames;
}

TEST_F(GatheringTest, StandingAtATreeChopsItAndItsWoodFliesIntoThePlayer) {
  ASSERT_EQ(wallet_->GetResourceCount(BXTags::Resource_Wood), 0);
  // From the spawn point (0, 0, -6) up 2 units and left 5.5, beside Tree 1 at (-7, 0, -4).
  Play("joystick 0 1 26\njoystick -1 0 70\n", "gather");
  ASSERT_GE(StepUntil([&] { return script->Finished(); }, 200), 0);
  for (int i = 0; i < 1400 && risen_ < 0; ++i) Step();
  ASSERT_TRUE(errors.empty()) << errors.front();

  // Admitted after the zone's 0.3 s of standing still; crafting starts in the same frame's list.
  ASSERT_GE(admitted_, 0) << "the tree's zone never admitted the player";
  EXPECT_EQ(craftingFrom_, admitted_);

  // Four swings of hit power 1 take the 4 parts one by one, every 0.8 s of the swing loop.
  ASSERT_EQ(hitFrames_.size(), 4u);
  EXPECT_EQ(shownAfterHit_, (std::vector<int>{2, 1, 0, -1}));
  for (std::size_t k = 1; k < hitFrames_.size(); ++k) {
    const int gap = hitFrames_[k] - hitFrames_[k - 1];
    EXPECT_TRUE(gap == 51 || gap == 52) << "0.8 s is 51.2 frames, not " << gap;
  }
  EXPECT_GE(hitFrames_.front() - admitted_, 32) << "the first hit frame is 0.5 s into the swing";
  EXPECT_LE(hitFrames_.front() - admitted_, 40);

  // One item per lost part, thrown out in the frame of its hit (at graphics 2, 1, 0 and 0).
  EXPECT_EQ(spawnFrames_, hitFrames_);
  // Each lands 0.3 s later (the 20th tween update, the throw's included), is taken in
  // the next frame's list and arrives 0.1 s after that (the 7th update): 26 frames after its hit.
  ASSERT_EQ(readyFrames_.size(), 4u);
  ASSERT_EQ(pickFrames_.size(), 4u);
  ASSERT_EQ(woodFrames_.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(readyFrames_[k], hitFrames_[k] + 19);
    EXPECT_EQ(pickFrames_[k], hitFrames_[k] + 20);
    EXPECT_EQ(woodFrames_[k], hitFrames_[k] + 26);
  }
  EXPECT_EQ(backFrames_, woodFrames_) << "every item goes back to its pool on arrival";
  EXPECT_EQ(wallet_->GetResourceCount(BXTags::Resource_Wood), 4);
  EXPECT_EQ(collected_, (std::vector<std::pair<std::string, int>>(4, {"Resource/Wood", 1})));
  EXPECT_EQ(collectFrames_, woodFrames_);

  // One label for the four picks (its 1.5 s wait outlasts a swing), which fades 1.5 s after the last.
  EXPECT_EQ(labelFrames_, std::vector<int>{pickFrames_.front()});
  EXPECT_EQ(labelText_, "+4");
  EXPECT_EQ(labelCount_, 4);
  EXPECT_EQ(fadeFrame_, pickFrames_.back() + 95);

  // The fourth hit fells the tree: crafting ends in the next frame; the stump rises once
  // after its random time (already counted in the felling frame), and is whole when the rise ends.
  EXPECT_EQ(depleted_, hitFrames_.back());
  EXPECT_EQ(craftingUntil_, depleted_ + 1);
  ASSERT_EQ(riseFrames_.size(), 1u);
  EXPECT_EQ(riseFrames_.front(), depleted_ + FramesToRunOut(respawnLeft_));
  EXPECT_GE(respawnLeft_, 8.0f - 1.0f / 64.0f);
  EXPECT_LE(respawnLeft_, 12.0f);
  ASSERT_GE(risen_, 0) << "the rise animation's end never came";
  EXPECT_EQ(risen_, riseFrames_.front() + 39) << "the 0.6 s rise clip ends in its 39th animator update";

  // A soft vibration per hit; each pick comes within half a second of its hit's and stays silent.
  EXPECT_EQ(hapticsAtDepletion_, 4);
}

}  // namespace
}  // namespace game::testing
