/*
 * Runs the controller files that ship with the game, from the real asset root and not a test
 * folder, on objects built to match them. Make builds an owner with the children a controller
 * expects, and the tests then drive it through parameters and check states, child transforms and
 * recorded events. Renaming a state, parameter, event or child used here, or making a clip longer
 * than a test waits, breaks these tests. 64 frames are one second.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetStore.h"
#include "tests/platform/animation/AnimatorFixture.h"

namespace platform::animation::testing {
namespace {

// The game's own controller files under assets/animators, on objects shaped as they expect.
class ShippedAnimatorsTest : public ::testing::Test {
 protected:
  // The owner with a chain of children along `path`, and beside it the `siblings`.
  Animator& Make(const std::string& controller, std::initializer_list<std::string_view> path,
                 std::initializer_list<std::string_view> siblings = {}) {
    // The names in `path` nest, each under the one before, while the `siblings` hang directly on
    // the owner. All of them exist before the controller is set, so its tracks have children to
    // bind to. recorder_ moves to the newest owner with each call, so in a test that loops it
    // hears only the object being tested, though the earlier ones are still in the engine.
    GameObject& object = engine_.CreateGameObject("Owner");
    GameObject* node = &object;
    for (const std::string_view name : path) node = &engine_.CreateGameObject(std::string(name), *node);
    for (const std::string_view name : siblings) engine_.CreateGameObject(std::string(name), object);
    recorder_ = &object.AddBehaviour<EventRecorder>();
    auto& animator = object.AddBehaviour<Animator>();
    animator.SetControllerRef(AnimatorControllerRef(controller));
    return animator;
  }

  platform::testing::LogCapture log_;
  Engine engine_;
  Animators animators_{engine_, AssetStore::DefaultRoot()};
  EventRecorder* recorder_ = nullptr;
};

TEST_F(ShippedAnimatorsTest, EveryControllerFileReadsAndBindsItsTracks) {
  // The folder is listed at run time, so a new controller file is tested without being named here.
  // One whose children aren't Graphic and Body needs its own case below, or its tracks miss their
  // children and the warning count fails.
  for (const auto& entry : std::filesystem::directory_iterator(AssetStore::DefaultRoot() / "animators")) {
    if (entry.path().extension() != ".json") continue;
    const std::string key = "animators/" + entry.path().filename().string();
    Animator& animator = key == "animators/Player.json"     ? Make(key, {"Graphic", "Hand"})
                         : key == "animators/Building.json" ? Make(key, {"Scaffold"})
                         : key == "animators/House.json"    ? Make(key, {"Scaffold"}, {"Built"})
                         : key == "animators/Wheel.json"    ? Make(key, {"Model"})
                                                            : Make(key, {"Graphic", "Body"});
    EXPECT_NE(animator.Controller(), nullptr) << key;
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0) << "every track finds its child";
}

TEST_F(ShippedAnimatorsTest, ThePlayerSwingsWhileCraftingAndHitsOncePerSwing) {
  Animator& player = Make("animators/Player.json", {"Graphic", "Hand"});
  player.SetFloat(ParameterHash("MoveSpeed"), 1.0f);
  engine_.Step();
  EXPECT_EQ(player.CurrentStateName(), "Walk");
  player.SetFloat(ParameterHash("MoveSpeed"), 0.0f);
  player.SetBool(ParameterHash("IsCrafting"), true);
  // Counted from the start of the crafting, strikes fall at 0.5 s and 0.5 + 0.8 = 1.3 s. The third
  // would come at 2.1 s, just past the 2 s run here.
  engine_.RunFrames(2 * 64);
  EXPECT_EQ(player.CurrentStateName(), "Swing");
  EXPECT_EQ(recorder_->FramesOf("CraftHitEvent").size(), 2u) << "0.8 s swings with the strike at 0.5 s, over 2 s";
  player.SetBool(ParameterHash("IsCrafting"), false);
  engine_.Step();
  EXPECT_EQ(player.CurrentStateName(), "Idle");
}

TEST_F(ShippedAnimatorsTest, ATreeRisesOnRiseAndSaysSoAtTheEnd) {
  Animator& tree = Make("animators/Tree.json", {"Graphic", "Body"});
  // The first step lets the tree settle in its default state, so the trigger is met by a running
  // animator.
  engine_.Step();
  tree.SetTrigger(ParameterHash("Rise_t"));
  engine_.RunFrames(64);
  EXPECT_EQ(recorder_->FramesOf("RiseEndEvent").size(), 1u);
  EXPECT_EQ(tree.CurrentStateName(), "Idle");
  const GameObject& body = *tree.GetGameObject().FindChild("Graphic")->FindChild("Body");
  // The rise has to end at full height, as the body keeps this scale once the tree is back in
  // Idle.
  EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().y, 1.0f);
}

TEST_F(ShippedAnimatorsTest, ATreeAndARockShakeOnEveryHit) {
  for (const char* controller : {"animators/Tree.json", "animators/Rock.json"}) {
    Animator& point = Make(controller, {"Graphic", "Body"});
    engine_.Step();
    point.SetTrigger(ParameterHash("Hit_t"));
    engine_.Step();
    EXPECT_EQ(point.CurrentStateName(), "Hit") << controller;
    // Half a second is enough for the shake to play out and fall back to Idle without a further
    // call.
    engine_.RunFrames(32);
    EXPECT_EQ(point.CurrentStateName(), "Idle") << controller;
  }
}

TEST_F(ShippedAnimatorsTest, ASiteRisesStageByStageAndSaysItStandsOnceBuilt) {
  for (const char* controller : {"animators/Building.json", "animators/House.json"}) {
    // Both files get the same shape. Building.json binds with Scaffold alone, so the extra Built
    // child is there for House.json.
    Animator& site = Make(controller, {"Scaffold"}, {"Built"});
    const GameObject& scaffold = *site.GetGameObject().FindChild("Scaffold");
    engine_.Step();
    // Taken after the first step, when the animator has had a frame to pose the scaffold. The rise
    // is checked against this value and not a fixed height, so the files may choose their own
    // scales.
    const float start = scaffold.GetTransform().LocalScale().y;
    site.SetFloat(ParameterHash("BuildingStage_f"), 2.0f);
    engine_.RunFrames(64);
    EXPECT_EQ(site.CurrentStateName(), "Stage 2") << controller;
    EXPECT_GT(scaffold.GetTransform().LocalScale().y, start) << controller;
    EXPECT_TRUE(recorder_->FramesOf("IsBuildingEvent").empty()) << controller;

    site.SetFloat(ParameterHash("BuildingStage_f"), 4.0f);
    engine_.RunFrames(64);
    // The recorder has listened since the site was made and was still empty at stage 2, so this
    // one event belongs to the move to stage 4.
    EXPECT_EQ(recorder_->FramesOf("IsBuildingEvent").size(), 1u) << controller;
    EXPECT_FALSE(scaffold.ActiveSelf()) << controller << ": the scaffold is gone once built";
  }
}

TEST_F(ShippedAnimatorsTest, ARestoredSiteStandsAtOnceOnFastBuild) {
  Animator& site = Make("animators/Building.json", {"Scaffold"});
  engine_.Step();
  site.SetTrigger(ParameterHash("FastBuild_t"));
  // No stage is set here: the trigger alone leads to Built within 40 frames, 0.625 s, and sends
  // the same single event as a site built stage by stage.
  engine_.RunFrames(40);
  EXPECT_EQ(site.CurrentStateName(), "Built");
  EXPECT_EQ(recorder_->FramesOf("IsBuildingEvent").size(), 1u);
}

TEST_F(ShippedAnimatorsTest, AWheelModelIsBuiltTurnsAndIsTakenAwayWithItsEvent) {
  Animator& wheel = Make("animators/Wheel.json", {"Model"});
  const GameObject& model = *wheel.GetGameObject().FindChild("Model");
  engine_.Step();
  // The bound is near zero and not zero itself, so the clip may use a tiny scale for a hidden
  // model.
  EXPECT_LT(model.GetTransform().LocalScale().x, 0.1f) << "hidden until its level";
  wheel.SetFloat(ParameterHash("BuildingStage_f"), 1.0f);
  engine_.RunFrames(64);
  EXPECT_EQ(wheel.CurrentStateName(), "Turn");
  EXPECT_FLOAT_EQ(model.GetTransform().LocalScale().x, 1.0f);

  wheel.SetTrigger(ParameterHash("Destroy_t"));
  // 48 frames, 0.75 s, cover the whole removal: the event is sent once, and the model has shrunk
  // back to its hidden size in the final state.
  engine_.RunFrames(48);
  EXPECT_EQ(recorder_->FramesOf("DestroyWheelEvent").size(), 1u);
  EXPECT_EQ(wheel.CurrentStateName(), "Gone");
  EXPECT_LT(model.GetTransform().LocalScale().x, 0.1f);
}

TEST_F(ShippedAnimatorsTest, AHouseBouncesOnEveryThrowOnceItStands) {
  Animator& house = Make("animators/House.json", {"Scaffold"}, {"Built"});
  engine_.Step();
  house.SetTrigger(ParameterHash("FastBuild_t"));
  engine_.RunFrames(48);
  // An ASSERT, because the throw is tested from Standing and the checks below would mean little
  // from another state.
  ASSERT_EQ(house.CurrentStateName(), "Standing");
  house.SetTrigger(ParameterHash("Throw_Money_t"));
  engine_.Step();
  EXPECT_EQ(house.CurrentStateName(), "Throw");
  engine_.RunFrames(24);
  EXPECT_EQ(house.CurrentStateName(), "Standing");
  // The scaffold was hidden by the building, and the throw must not bring it back.
  EXPECT_FALSE(house.GetGameObject().FindChild("Scaffold")->ActiveSelf());
}

}  // namespace
}  // namespace platform::animation::testing
