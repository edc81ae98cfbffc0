/*
 * Loads small scene texts and checks the components that end up on the entities. Text goes through
 * the scene parser and builder, each root object gets an entity, and the tests then read the pools
 * or the behaviours themselves. Between them they cover which class names a scene may use, how
 * references between objects resolve, which fields a scene may not set, and which values are
 * worked out from the authored ones when the component is made. The entities gather in one list
 * per test, in load order, and the tests pick them from it by position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "framework/entities/IBXEntitySetup.h"
#include "game/world/components/AnimateWind.h"
#include "game/world/components/AnimatorRef.h"
#include "game/world/components/CameraRef.h"
#include "game/world/components/CameraTarget.h"
#include "game/world/components/CanControl.h"
#include "game/world/components/CanDropResource.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/House.h"
#include "game/world/components/InteractionZone.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/components/NavMeshAgentRef.h"
#include "game/world/components/Player.h"
#include "game/world/components/SpawnPoint.h"
#include "game/world/components/SpeedRef.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/components/VisibilityBounds.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using world_test::FakeAnimator;
using world_test::FakeNavAgent;

class ComponentCatalogueTest : public world_test::WorldFixture {
 public:
  // Builds the scene text and makes the entity of every root.
  std::vector<platform::GameObject*> Load(std::string_view text) {
    // Malformed text or a field that can't be authored surfaces as an exception out of Load, which
    // the state field test relies on.
    auto document = platform::SceneDocument::ParseText(text, "test.json", platform::SceneDocument::Kind::Scene);
    // The counter goes up before use, so the first scene is "scenes/Test 1.json" and the next
    // "scenes/Test 2.json". A test that loads several scenes gives each its own path.
    platform::SceneBuilder builder(engine, document,
                                   &engine.CreateScene("scenes/Test " + std::to_string(++scenes_) + ".json"));
    std::vector<platform::GameObject*> roots = builder.Finish();
    // Only roots are passed to MakeEntity; a child such as the zone's marker is reached through
    // its parent instead. Entities are appended, so after one Load entities_[i] belongs to
    // roots[i], but after a second Load the indices no longer line up.
    for (platform::GameObject* root : roots) entities_.push_back(MakeEntity(*root));
    return roots;
  }
  // The entity of the only object of a scene holding `behaviours`.
  platform::ecs::Entity LoadOne(const std::string& behaviours) {
    // The argument is pasted in after the BXEntity entry and its comma, so it must hold at least
    // one behaviour object, and several have to be separated by commas. The closing text ends the
    // behaviours, the object, the object list and the document.
    Load(R"({"objects": [{"id": "self", "name": "Object", "behaviours": [{"class": "BXEntity"}, )" + behaviours +
         "]}]}");
    // The scene has one root, so the last entity is the one just made, however many scenes came
    // before.
    return entities_.back();
  }
  template <class T>
  const T& Get(platform::ecs::Entity entity) {
    // Reads the live component in the pool, not the value kept on the authoring behaviour. The
    // component has to be there; tests that only ask about presence use Has on the pool.
    return World().GetPool<T>().Get(entity);
  }

  // Entities of every root loaded so far in this test, oldest first.
  std::vector<platform::ecs::Entity> entities_;
  int scenes_ = 0;
};

// Looks each name up as a scene would, by text, so renaming a class without updating the scenes
// shows up here. A component added to the game has to be put in this list by hand.
TEST_F(ComponentCatalogueTest, EveryAuthoringIsRegisteredUnderItsSceneName) {
  const std::vector<std::string> names{"_AnimatorRef",
                                       "_BoundsRef",
                                       "_Cable",
                                       "_CameraRef",
                                       "_ColliderRef",
                                       "_DeactivateInvisible",
                                       "_ElevatorMoving",
                                       "_EnergyCounterGraphic",
                                       "_EnergyLimitCounterGraphic",
                                       "_IKRigRef",
                                       "_NavMeshAgentRef",
                                       "_NavMeshObstacleRef",
                                       "_ResourcesStackMaxLabel",
                                       "_AnimateWind",
                                       "_BuildingAnimation",
                                       "_CameraTarget",
                                       "_CanCraft",
                                       "_CanDropResource",
                                       "_CraftPointRandomization",
                                       "_CraftResource",
                                       "_CraftResourcePoint",
                                       "_Elevator",
                                       "_EnergyLimit",
                                       "_GameTasksContainer",
                                       "_HealthRef",
                                       "_House",
                                       "_InteractionZone",
                                       "_InteractionZoneGraphic",
                                       "_InteractionZoneSendEvent",
                                       "_NavigationArrow",
                                       "_Portal",
                                       "_ResourceLabel",
                                       "_ResourcesStack",
                                       "_RotateGraphic",
                                       "_SpawnPoint",
                                       "_SpawnResourceLabel",
                                       "_SpeedRef",
                                       "_Station",
                                       "_StationWheel",
                                       "_StationWheelAnimation",
                                       "_TaskTargetID",
                                       "_UpdateLevel",
                                       "_UpgradableBuilding",
                                       "_VisibilityBounds",
                                       "_Player",
                                       "_CanControl",
                                       "_GenerateID",
                                       "_NeedCraftPointRandomize",
                                       "_Spawned",
                                       "_ResourceConverter",
                                       "_UpgradePlayerHouse",
                                       "CraftHitAnimAuthoring",
                                       "DestroyWheelAnimAuthoring",
                                       "IsBuildingAnimAuthoring",
                                       "RiseEndAnimAuthoring"};
  // 51 component wrappers, whose names start with an underscore, plus the 4 animation event
  // authorings. It guards the list against a name lost in an edit; it does not count what the
  // registry holds.
  ASSERT_EQ(names.size(), 51u + 4u);
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const platform::ClassInfo* info = registry.FindByName(name);
    // Stops the test at the first unknown name, because the next lines read through the pointer.
    ASSERT_NE(info, nullptr);
    // A class can be registered and still have no way to be created; a scene needs both.
    EXPECT_TRUE(info->create) << "scene files can make it";
    EXPECT_TRUE(registry.IsAssignable(info->id, platform::TypeOf<brevix::IBXComponent>()));
  }
}

// Both references point back at the player object itself. The agent reference names only the
// object and the animator reference names the behaviour as well, so the two ways of writing a
// reference are covered. The fakes stand in for the engine's agent and animator.
TEST_F(ComponentCatalogueTest, APlayerIsAuthoredWithItsReferencesToTheAgentAndTheAnimator) {
  const auto roots = Load(R"({
    "objects": [{
      "id": "player",
      "name": "Player",
      "behaviours": [
        {"class": "BXEntity"},
        {"class": "FakeNavAgent"},
        {"class": "FakeAnimator"},
        {"class": "_Player"},
        {"class": "_CanControl"},
        {"class": "_NavMeshAgentRef", "value": {"instance": {"ref": "player"}}},
        {"class": "_AnimatorRef", "value": {"instance": {"ref": "player", "behaviour": "FakeAnimator"}}},
        {"class": "_SpeedRef", "value": {"moveSpeed": 5, "rotateSpeed": 720}},
        {"class": "_CameraTarget", "value": {"priority": 1}}
      ]
    }, {
      "id": "camera",
      "name": "Main Camera",
      "behaviours": [
        {"class": "BXEntity"},
        {"class": "_CameraRef", "value": {"defaultFOV": 50, "characterOffset": [0, 12, -8]}}
      ]
    }, {
      "name": "Spawn",
      "behaviours": [{"class": "BXEntity"}, {"class": "_SpawnPoint", "value": {"level": 1}}]
    }]
  })");
  // Checked before any indexing: player, camera and spawn point take positions 0, 1 and 2, in the
  // order of the text.
  ASSERT_EQ(roots.size(), 3u);
  const platform::ecs::Entity player = entities_[0];
  EXPECT_TRUE(World().GetPool<Player>().Has(player));
  EXPECT_TRUE(World().GetPool<CanControl>().Has(player));
  // Comparing addresses proves that the reference found the very behaviour on the loaded object,
  // not merely one of the same type.
  EXPECT_EQ(Get<NavMeshAgentRef>(player).instance.Get(), roots[0]->GetBehaviour<FakeNavAgent>());
  EXPECT_EQ(Get<AnimatorRef>(player).instance.Get(), roots[0]->GetBehaviour<FakeAnimator>());
  EXPECT_FLOAT_EQ(Get<SpeedRef>(player).moveSpeed, 5.0f);
  EXPECT_FLOAT_EQ(Get<SpeedRef>(player).rotateSpeed, 720.0f);
  EXPECT_EQ(Get<CameraTarget>(player).priority, 1);
  // Absent from the scene text, so this is the default that an author gets by leaving the field
  // out.
  EXPECT_FALSE(Get<CameraTarget>(player).disableByTime);

  const CameraRef& camera = Get<CameraRef>(entities_[1]);
  EXPECT_FLOAT_EQ(camera.defaultFOV, 50.0f);
  EXPECT_EQ(camera.characterOffset, platform::Vec3(0.0f, 12.0f, -8.0f));
  // Target and focus are not in the scene text either; a camera starts with no one to follow,
  // which is the default packed entity.
  EXPECT_EQ(camera.target, platform::ecs::PackedEntity{});
  EXPECT_FALSE(camera.targetFocused);
  EXPECT_EQ(Get<SpawnPoint>(entities_[2]).level, 1);
}

// Fields that hold running state are refused instead of being silently ignored. In the first text
// priority is a valid field, as the player scene shows, so disableTime is what makes the load
// fail.
TEST_F(ComponentCatalogueTest, StateFieldsCannotBeAuthored) {
  EXPECT_THROW(LoadOne(R"({"class": "_CameraTarget", "value": {"priority": 1, "disableTime": 3}})"), std::exception);
  EXPECT_THROW(LoadOne(R"({"class": "_CraftResourcePoint", "value": {"currentHP": 3}})"), std::exception);
}

TEST_F(ComponentCatalogueTest, CompletionHooksFinishTheAuthoredValue) {
  // One row: the behaviour as scene text, and a check on the finished component. The fixture is
  // passed in because the checks read the pools through it.
  struct Case {
    std::string name;
    std::string behaviour;
    std::function<void(ComponentCatalogueTest&, platform::ecs::Entity)> check;
  };
  const std::vector<Case> cases{
      {"a culling box is twice its size across",
       R"({"class": "_VisibilityBounds", "value": {"offset": [0, 1, 0], "size": [1, 1, 1]}})",
       [](ComponentCatalogueTest& t, platform::ecs::Entity e) {
         // The authored size acts as the half extent. Size 1 gives extents of 1 around the centre
         // (0, 1, 0), so the box measures 2 along each axis.
         const VisibilityBounds& bounds = t.Get<VisibilityBounds>(e);
         EXPECT_EQ(bounds.bounds.center, platform::Vec3(0.0f, 1.0f, 0.0f));
         EXPECT_EQ(bounds.bounds.extents, platform::Vec3(1.0f));
         EXPECT_EQ(bounds.bounds.Size(), platform::Vec3(2.0f));
       }},
      {"a house waits the delay of level 1",
       R"({"class": "_House", "value": {"upgradesData": [{"moneyGenerationDelay": 3, "moneyGenerationValue": 1},
                                                         {"moneyGenerationDelay": 5, "moneyGenerationValue": 2}]}})",
       [](ComponentCatalogueTest& t, platform::ecs::Entity e) {
         // upgradesData is indexed by level from 0, so level 1 is the second entry: the timer
         // starts at 5, not at the 3 of the first.
         EXPECT_FLOAT_EQ(t.Get<House>(e).currentMoneyGenerationTimer, 5.0f);
       }},
      {"a point starts at full health", R"({"class": "_CraftResourcePoint", "value": {"maxHP": 4}})",
       [](ComponentCatalogueTest& t, platform::ecs::Entity e) {
         // Only maxHP is authored. Both health values are filled from it, and the scene could not
         // have set currentHP itself.
         EXPECT_FLOAT_EQ(t.Get<CraftResourcePoint>(e).currentHP, 4.0f);
         EXPECT_FLOAT_EQ(t.Get<CraftResourcePoint>(e).previousHP, 4.0f);
       }},
      {"the first batch paid in is one unit", R"({"class": "_CanDropResource"})",
       [](ComponentCatalogueTest& t, platform::ecs::Entity e) {
         // The behaviour has no value block at all, so the 1 can't come from the scene.
         EXPECT_EQ(t.Get<CanDropResource>(e).prevDroppedResourceCount, 1);
       }},
      {"a gust of a fixed time", R"({"class": "_AnimateWind", "value": {"minWindTime": 2, "maxWindTime": 2}})",
       [](ComponentCatalogueTest& t, platform::ecs::Entity e) {
         // With equal limits only one result is possible, which allows an exact check of a timer
         // that otherwise lies somewhere in a range.
         EXPECT_FLOAT_EQ(t.Get<AnimateWind>(e).currentTimer, 2.0f);
       }},
      {"a gust within its range", R"({"class": "_AnimateWind", "value": {"minWindTime": 1, "maxWindTime": 3}})",
       [](ComponentCatalogueTest& t, platform::ecs::Entity e) {
         // Any value from 1 to 3, both ends included, is accepted, so the test does not depend on
         // which one was picked.
         const float timer = t.Get<AnimateWind>(e).currentTimer;
         EXPECT_GE(timer, 1.0f);
         EXPECT_LE(timer, 3.0f);
       }},
      {"a building starts unbuilt with nothing paid",
       R"({"class": "_UpgradableBuilding", "value": {"upgradesData": [{"upgradePricesData": []}]}})",
       [](ComponentCatalogueTest& t, platform::ecs::Entity e) {
         // One level of upgrade data is present, yet the level stays 0 and no payment counters are
         // made in advance.
         EXPECT_EQ(t.Get<UpgradableBuilding>(e).currentLevel, 0);
         EXPECT_TRUE(t.Get<UpgradableBuilding>(e).currentResourceCounts.empty());
         EXPECT_EQ(t.Get<UpgradableBuilding>(e).upgradesData.size(), 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is loaded while the argument is evaluated, so the check always sees a finished
    // component. Each case gets a new scene and entity.
    c.check(*this, LoadOne(c.behaviour));
  }
}

TEST_F(ComponentCatalogueTest, AHouseWithoutLevelOneDataStartsWithoutADelayAndSaysSo) {
  // Has to exist before the load, since the message is logged while the component is being made.
  platform::testing::LogCapture log;
  const platform::ecs::Entity house =
      LoadOne(R"({"class": "_House", "value": {"upgradesData": [{"moneyGenerationDelay": 3}]}})");
  // A single entry covers level 0 only. The delay of 3 must not be used in place of the missing
  // level 1, so the timer stays at 0.
  EXPECT_FLOAT_EQ(Get<House>(house).currentMoneyGenerationTimer, 0.0f);
  EXPECT_TRUE(log.Mentions("level 1"));

  // With no value block the upgrade list is empty, and the load must still succeed with the same
  // zero timer.
  const platform::ecs::Entity empty = LoadOne(R"({"class": "_House"})");
  EXPECT_FLOAT_EQ(Get<House>(empty).currentMoneyGenerationTimer, 0.0f);
}

// The zone refers to its child by id before the child appears in the text, so references have to
// be resolved once the objects exist. The same marker is used twice, directly in the component and
// inside a list entry, to show that nested references are resolved too.
TEST_F(ComponentCatalogueTest, AZoneAndItsGraphicKeepTheirRecordsAndReferences) {
  const auto roots = Load(R"({
    "objects": [{
      "id": "zone",
      "name": "Zone",
      "behaviours": [
        {"class": "BXEntity"},
        {"class": "_InteractionZone", "value": {
          "canInteractTags": [{"name": "Player/Player", "id": "185b570c-2a4d-423c-a690-a3ef3486b6f1"}],
          "delayToCanInteract": 0.3, "movingInteraction": false}},
        {"class": "_InteractionZoneGraphic", "value": {
          "interactionZoneObject": {"ref": "marker"}, "targetScale": 1.2, "animTime": 0.25,
          "resourceCounters": [{"markIcon": {"ref": "marker"}}]}}
      ],
      "children": [{"id": "marker", "name": "Marker"}]
    }]
  })");
  const platform::ecs::Entity zone = entities_[0];
  const InteractionZone& authored = Get<InteractionZone>(zone);
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(authored.canInteractTags.size(), 1u);
  EXPECT_EQ(authored.canInteractTags[0].Name(), "Player/Player");
  EXPECT_FLOAT_EQ(authored.delayToCanInteract, 0.3f);
  EXPECT_FALSE(authored.movingInteraction);
  const InteractionZoneGraphic& graphic = Get<InteractionZoneGraphic>(zone);
  // The marker is not a root, so it is looked up below the zone and its address compared with both
  // references.
  platform::GameObject* marker = roots[0]->FindChild("Marker");
  EXPECT_EQ(graphic.interactionZoneObject.Get(), marker);
  ASSERT_EQ(graphic.resourceCounters.size(), 1u);
  EXPECT_EQ(graphic.resourceCounters[0].markIcon.Get(), marker);
  EXPECT_FLOAT_EQ(graphic.targetScale, 1.2f);
}

// Works without a scene: the value is set through the wrapper, as an editing tool would do it, and
// read back before the entity exists.
TEST_F(ComponentCatalogueTest, TheBoxWrappersExposeTheirValueForEditing) {
  platform::GameObject& object = MakeObject("Bounds");
  auto& wrapper = object.AddBehaviour<VisibilityBoundsWrapper>();
  VisibilityBounds value;
  value.size = platform::Vec3(2.0f);
  wrapper.SetTargetValue(value);
  EXPECT_EQ(wrapper.TargetValue().size, platform::Vec3(2.0f));
  // Comes after SetTargetValue so that the entity is made from the edited value. Only size was
  // set, so extents of 2 show that the bounds are worked out on this path as well.
  const platform::ecs::Entity entity = MakeEntity(object);
  EXPECT_EQ(Get<VisibilityBounds>(entity).bounds.extents, platform::Vec3(2.0f));
}

}  // namespace
}  // namespace game
