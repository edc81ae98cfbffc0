/*
 * Runs the five crafting systems as one frame list over a fake player, fake tools and resource
 * points, then checks health, animation and vibrations. A test admits the character to a point's
 * zone, sends a swing and steps frames. Within a frame the crafting state is settled first, then a
 * pending swing is turned into hits on the listed points. That is why a swing sent before a frame
 * can land in the same frame that starts crafting. Tests act by changing components and tool
 * levels between frames, and the expected health follows from the tool levels. The last suite
 * checks the health arithmetic alone, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/data/generated/BXTags.h"
#include "game/services/SettingsService.h"
#include "game/services/VibrationsService.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/CanCraft.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftHitAnimAuthoring.h"
#include "game/world/components/CraftHitEvent.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/GetCraftHit.h"
#include "game/world/components/IsCrafting.h"
#include "game/world/components/Player.h"
#include "game/world/crafting/CraftHitSystem.h"
#include "game/world/crafting/CraftResourcePointHitSystem.h"
#include "game/world/crafting/CraftingAnimationSystem.h"
#include "game/world/crafting/MarkCraftingSystem.h"
#include "game/world/crafting/UnmarkCraftingSystem.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::world_test {
namespace {

using brevix::BXTag;

// The tools database of the services' tests: axe hits 2 at level 1 and 3 at
// level 2, pickaxe 1.5 at level 1 and 2.5 at level 2.
class CraftingFixture : public WorldFixture, public game::testing::StoreFixture {
 protected:
  // Services are bound before Inject, and the character is made only after the saved tool levels
  // have arrived, so each test starts with an axe at level 1.
  CraftingFixture() {
    // The haptic presets write to this file, and Vibrations() reads it back to count what was
    // played.
    auto outbox = std::make_shared<platform::Outbox>(Folder() / "outbox.jsonl");
    player_ = std::make_shared<PlayerService>();
    Container().Bind(game::testing::MakeCraftResourcesDatabase());
    Container().Bind(game::testing::MakeCraftToolsDatabase());
    Container().Bind(game::testing::MakeBackpackDatabase());
    Container().Bind(std::make_shared<CraftResourcesService>());
    Container().Bind(Save());
    Container().Bind(player_);
    Container().Bind(std::make_shared<SaveControllerService>());
    Container().Bind(std::make_shared<GameTaskService>());
    Container().Bind(std::make_shared<SettingsService>());
    // The callback returns a constant 10.0, so this input to the service stays the same for the
    // whole test.
    Container().Bind(
        std::make_shared<VibrationsService>(std::make_shared<platform::HapticPresets>(outbox), [] { return 10.0; }));
    Container().Inject();
    // The order matters: marking and unmarking run before the animation and the hits, so one frame
    // can start crafting, drop a depleted point and still land a swing. Unmark() also relies on
    // the second position.
    list_ = &AddList<MarkCraftingSystem, UnmarkCraftingSystem, CraftingAnimationSystem, CraftHitSystem,
                     CraftResourcePointHitSystem>(ListStage::Frame);
    // The saved tool levels are taken a few main-loop turns after start.
    Frames(2);
    // The expected numbers rest on this level: one axe hit takes 2, so 10 becomes 8. EXPECT is
    // used because fatal ASSERT macros cannot be used in a constructor.
    EXPECT_EQ(player_->GetCraftToolLevel(BXTags::CraftTool_Axe), 1);
    MakeCharacter();
  }

  // Builds the player with both tool models as children. Each model is paired with its tool tag,
  // which lets the tests tell by the active object which tool is in hand. The entity is made last,
  // once all the behaviours are on the object.
  void MakeCharacter() {
    platform::GameObject& object = MakeObject("Player");
    animator_ = &object.AddBehaviour<FakeAnimator>();
    axe_ = &engine.CreateGameObject("Axe", object);
    pickaxe_ = &engine.CreateGameObject("Pickaxe", object);
    object.AddBehaviour<PlayerWrapper>();
    object.AddBehaviour<AnimatorRefWrapper>().SetValue({animator_});
    CanCraft tools;
    tools.craftToolGraphicsData.resize(2);
    tools.craftToolGraphicsData[0].craftToolTag = BXTags::CraftTool_Axe;
    tools.craftToolGraphicsData[0].graphic = axe_;
    tools.craftToolGraphicsData[1].craftToolTag = BXTags::CraftTool_Pickaxe;
    tools.craftToolGraphicsData[1].graphic = pickaxe_;
    object.AddBehaviour<CanCraftWrapper>().SetValue(tools);
    swing_ = &object.AddBehaviour<CraftHitAnimAuthoring>();
    character_ = MakeEntity(object);
  }

  // Keeps the fake animator beside the entity, so that a test can look for the hit trigger on one
  // particular point.
  struct Point {
    platform::ecs::Entity entity = -1;
    FakeAnimator* animator = nullptr;
  };

  // Only maxHP is authored, while Health() reads currentHP, so the tests expect a point to start
  // at full health without setting it.
  Point MakePoint(const std::string& name, const BXTag& tool, float maxHP) {
    platform::GameObject& object = MakeObject(name);
    Point point;
    point.animator = &object.AddBehaviour<FakeAnimator>();
    object.AddBehaviour<AnimatorRefWrapper>().SetValue({point.animator});
    CraftResourcePoint authored;
    authored.craftToolTag = tool;
    authored.maxHP = maxHP;
    object.AddBehaviour<CraftResourcePointWrapper>().SetValue(authored);
    point.entity = MakeEntity(object);
    return point;
  }

  // The point's zone admits the character, as the zone systems do.
  void Admit(const Point& point) {
    // Stores a packed entity, which carries a generation as well as the id. GetOrAdd lets a point
    // be admitted again after Leave() has removed the component.
    World().GetPool<CanInteract>().GetOrAdd(point.entity).InteractingPackedEntity.Add(Pack(character_));
  }
  // Removes the whole component, so the zone forgets everyone it had admitted and not just the
  // player.
  void Leave(const Point& point) { World().GetPool<CanInteract>().Del(point.entity); }
  // Goes through the animation authoring behaviour rather than adding CraftHitEvent directly, so
  // the path from animation event to component is tested too.
  void Swing() { swing_->SendEvent("CraftHitEvent"); }

  [[nodiscard]] bool Crafting() const { return World().GetPool<IsCrafting>().Has(character_); }
  [[nodiscard]] bool SwingPending() const { return World().GetPool<CraftHitEvent>().Has(character_); }
  [[nodiscard]] bool AnimatorCrafting() const { return animator_->GetBool(AnimatorHashStrings::IsCrafting); }
  [[nodiscard]] float Health(const Point& point) const {
    return World().GetPool<CraftResourcePoint>().Get(point.entity).currentHP;
  }
  // Gives an empty list when the character is not crafting, so an empty result alone does not tell
  // whether IsCrafting exists. Crafting() answers that.
  [[nodiscard]] std::vector<platform::ecs::PackedEntity> Listed() const {
    const IsCrafting* crafting = World().GetPool<IsCrafting>().Find(character_);
    return crafting != nullptr ? crafting->craftResourceGroupPackedEntities
                               : std::vector<platform::ecs::PackedEntity>{};
  }
  // Counts every soft impact since the fixture was built, not those of the last frame. The search
  // includes the quotes, so a longer name that merely contains the word does not match.
  [[nodiscard]] int Vibrations() const {
    int count = 0;
    for (const std::string& line : game::testing::ReadLines(Folder() / "outbox.jsonl")) {
      if (line.find("\"SoftImpact\"") != std::string::npos) ++count;
    }
    return count;
  }

  // Index 1 is the system's place in the AddList call. The cast to a reference throws
  // std::bad_cast if that order changes, instead of testing the wrong system.
  [[nodiscard]] const UnmarkCraftingSystem& Unmark() const {
    return dynamic_cast<const UnmarkCraftingSystem&>(*list_->GetAllSystems()[1]);
  }

  // Set by the constructor and kept so that Unmark() can reach a system directly.
  platform::ecs::Systems* list_ = nullptr;
  std::shared_ptr<PlayerService> player_;
  FakeAnimator* animator_ = nullptr;
  platform::GameObject* axe_ = nullptr;
  platform::GameObject* pickaxe_ = nullptr;
  CraftHitAnimAuthoring* swing_ = nullptr;
  platform::ecs::Entity character_ = -1;
};

class CraftingSystemsTest : public CraftingFixture {};

// Level 0 means the tool is not owned. The swing is sent while crafting is impossible and must
// survive three frames, then land once the axe reaches level 1: 10 - 2 = 8.
TEST_F(CraftingSystemsTest, ATreeWorksOnlyWhileItsToolIsOwned) {
  player_->SetCraftToolLevel(BXTags::CraftTool_Axe, 0);
  ASSERT_EQ(player_->GetCraftToolLevel(BXTags::CraftTool_Axe), 0);
  const Point tree = MakePoint("Tree", BXTags::CraftTool_Axe, 10.0f);
  Admit(tree);
  Swing();
  Frames(3);
  EXPECT_FALSE(Crafting());
  EXPECT_FALSE(AnimatorCrafting());
  EXPECT_FLOAT_EQ(Health(tree), 10.0f);
  EXPECT_TRUE(SwingPending()) << "a swing waits for crafting";

  player_->SetCraftToolLevel(BXTags::CraftTool_Axe, 1);
  Frames(1);
  EXPECT_TRUE(Crafting());
  EXPECT_TRUE(AnimatorCrafting());
  EXPECT_FLOAT_EQ(Health(tree), 8.0f) << "the waiting swing lands in the first frame of crafting";
  EXPECT_FALSE(SwingPending());
  EXPECT_TRUE(tree.animator->triggers[AnimatorHashStrings::Hit_t]);
  EXPECT_EQ(Vibrations(), 1);
}

// Both points use the level 1 axe, so a single swing takes each from 10 to 8 and plays two
// vibrations, one per point hit.
TEST_F(CraftingSystemsTest, OneSwingHitsEveryListedPointWithAVibrationEach) {
  const Point first = MakePoint("Tree 1", BXTags::CraftTool_Axe, 10.0f);
  const Point second = MakePoint("Tree 2", BXTags::CraftTool_Axe, 10.0f);
  Admit(first);
  Admit(second);
  Frames(1);
  // The comparison depends on order, so points must be listed as they were made and admitted here.
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // inside the braces.
  EXPECT_EQ(Listed(), (std::vector{Pack(first.entity), Pack(second.entity)}));
  EXPECT_FALSE(first.animator->triggers[AnimatorHashStrings::Hit_t]);

  Swing();
  Swing();  // a second event while the first is pending is dropped
  Frames(1);
  EXPECT_FLOAT_EQ(Health(first), 8.0f);
  EXPECT_FLOAT_EQ(Health(second), 8.0f);
  EXPECT_TRUE(first.animator->triggers[AnimatorHashStrings::Hit_t]);
  EXPECT_TRUE(second.animator->triggers[AnimatorHashStrings::Hit_t]);
  // The hit request must be used up in its own frame. Left behind, it would lower the health again
  // in the two frames that follow.
  EXPECT_FALSE(World().GetPool<GetCraftHit>().Has(first.entity));
  EXPECT_EQ(Vibrations(), 2);

  Frames(2);
  EXPECT_FLOAT_EQ(Health(first), 8.0f) << "no swing, no hit";
}

// Power is looked up per point: the level 2 axe takes 3 from the tree (10 to 7) and the level 1
// pickaxe takes 1.5 from the rock (10 to 8.5). The visible model does not decide the damage.
TEST_F(CraftingSystemsTest, EachPointTakesItsOwnToolsPowerWhileTheFirstModelStaysInHand) {
  player_->SetCraftToolLevel(BXTags::CraftTool_Axe, 2);
  const Point tree = MakePoint("Tree", BXTags::CraftTool_Axe, 10.0f);
  const Point rock = MakePoint("Rock", BXTags::CraftTool_Pickaxe, 10.0f);
  Admit(tree);
  Frames(1);
  EXPECT_TRUE(axe_->ActiveSelf());
  EXPECT_FALSE(pickaxe_->ActiveSelf());

  Admit(rock);
  Swing();
  Frames(1);
  EXPECT_FLOAT_EQ(Health(tree), 7.0f);
  EXPECT_FLOAT_EQ(Health(rock), 8.5f);
  EXPECT_TRUE(axe_->ActiveSelf());
  EXPECT_FALSE(pickaxe_->ActiveSelf());

  Leave(tree);
  Leave(rock);
  // This frame without any zone ends the crafting. If the rock were admitted again before it, the
  // old crafting could go on with the axe still in hand.
  Frames(1);
  Admit(rock);
  Frames(1);
  EXPECT_FALSE(axe_->ActiveSelf()) << "a new crafting picks the model again";
  EXPECT_TRUE(pickaxe_->ActiveSelf());
}

TEST_F(CraftingSystemsTest, LeavingTheZoneEndsCraftingInTheNextFrame) {
  const Point tree = MakePoint("Tree", BXTags::CraftTool_Axe, 10.0f);
  Admit(tree);
  Frames(1);
  ASSERT_TRUE(Crafting());
  ASSERT_TRUE(AnimatorCrafting());

  // Unmarking runs before the animation system, so the animator flag falls in the same frame as
  // the crafting state.
  Leave(tree);
  Frames(1);
  EXPECT_FALSE(Crafting());
  EXPECT_FALSE(AnimatorCrafting());

  // With nobody crafting, the swing is neither applied nor discarded; it stays on the character.
  Swing();
  Frames(1);
  EXPECT_FLOAT_EQ(Health(tree), 10.0f);
  EXPECT_TRUE(SwingPending());
}

// Both zones admit the character, but the stump carries the empty marker, so by the end of the
// frame only the tree is listed and hit. One vibration confirms that the stump received nothing.
TEST_F(CraftingSystemsTest, ADepletedPointIsListedAndUnlistedInOneFrameWithoutAHit) {
  const Point tree = MakePoint("Tree", BXTags::CraftTool_Axe, 10.0f);
  const Point stump = MakePoint("Stump", BXTags::CraftTool_Axe, 10.0f);
  World().GetPool<CraftResourcePointEmpty>().Add(stump.entity);
  Admit(tree);
  Admit(stump);
  Swing();
  Frames(1);
  EXPECT_EQ(Listed(), std::vector{Pack(tree.entity)});
  EXPECT_FLOAT_EQ(Health(tree), 8.0f);
  EXPECT_FLOAT_EQ(Health(stump), 10.0f);
  EXPECT_EQ(Vibrations(), 1);

  // The stump's zone still admits the character here, so the empty marker is what ends the
  // crafting.
  Leave(tree);
  Frames(1);
  EXPECT_FALSE(Crafting()) << "a depleted point alone keeps no one crafting";
}

TEST_F(CraftingSystemsTest, APointThatIsGoneNoLongerKeepsTheCharacterCrafting) {
  const Point tree = MakePoint("Tree", BXTags::CraftTool_Axe, 10.0f);
  Admit(tree);
  Frames(1);
  ASSERT_TRUE(Crafting());

  // The character's list still holds the deleted tree's packed entity. Unmarking must drop it
  // before the swing is handled, hence no vibration.
  World().DelEntity(tree.entity);
  Swing();
  Frames(1);
  EXPECT_FALSE(Crafting());
  EXPECT_FALSE(AnimatorCrafting());
  EXPECT_EQ(Vibrations(), 0);
}

// Asks the system directly, without stepping a frame. The same zone is active for the live
// character and inactive once the stored generation differs, although the id is equal.
TEST_F(CraftingSystemsTest, AZoneAdmittingAnEarlierLifeOfTheCharacterDoesNotCount) {
  const Point tree = MakePoint("Tree", BXTags::CraftTool_Axe, 10.0f);
  Admit(tree);
  Frames(1);
  ASSERT_TRUE(Crafting());
  EXPECT_TRUE(Unmark().IsCraftingActive(character_, tree.entity));

  World().GetPool<CanInteract>().Get(tree.entity).InteractingPackedEntity.Clear();
  // Adding one gives a generation that cannot match the live one. The cast is there because the
  // sum may be promoted to int, and brace initialisation rejects a narrowing conversion.
  World()
      .GetPool<CanInteract>()
      .Get(tree.entity)
      .InteractingPackedEntity.Add({character_, static_cast<platform::ecs::Generation>(Pack(character_).gen + 1)});
  EXPECT_FALSE(Unmark().IsCraftingActive(character_, tree.entity));
  World().GetPool<CraftResourcePointEmpty>().Add(tree.entity);
  EXPECT_FALSE(Unmark().IsCraftingActive(character_, tree.entity));
}

struct HitCase {
  const char* name;
  float health;
  float hitPower;
  float expected;
};

// Needs no fixture, since the function under test is static and works on two floats.
class HealthAfterHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HealthAfterHitTest, NeverHealsNeverGoesBelowZero) {
  const HitCase& hit = GetParam();
  EXPECT_FLOAT_EQ(CraftResourcePointHitSystem::HealthAfterHit(hit.health, hit.hitPower), hit.expected);
}

// EXPECT_FLOAT_EQ never accepts NaN, so a NaN leaking into the result fails the case.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The result stays between zero and the old health: 10 - 2.5 gives 7.5, while 2 - 3 stops at 0.
// Negative or NaN health counts as 0, and a negative or NaN hit leaves 5 at 5. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Hits, HealthAfterHitTest,
    ::testing::Values(HitCase{"PartOfTheHealth", 10.0f, 2.5f, 7.5f}, HitCase{"MoreThanIsLeft", 2.0f, 3.0f, 0.0f},
                      HitCase{"ExactlyWhatIsLeft", 2.5f, 2.5f, 0.0f}, HitCase{"AlreadyEmpty", 0.0f, 2.0f, 0.0f},
                      HitCase{"NegativeHealth", -1.0f, 2.0f, 0.0f}, HitCase{"NaNHealth", kNaN, 2.0f, 0.0f},
                      HitCase{"NegativeHit", 5.0f, -1.0f, 5.0f}, HitCase{"NaNHit", 5.0f, kNaN, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::world_test
