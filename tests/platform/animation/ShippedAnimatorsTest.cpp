#include <gtest/gtest.h>

#include "platform/assets/AssetStore.h"
#include "tests/platform/animation/AnimatorFixture.h"

namespace platform::animation::testing {
namespace {

// The game's own controller files under assets/animators, on objects shaped as they expect.
class ShippedAnimatorsTest : public ::testing::Test {
 protected:
  Animator& Make(const std::string& controller, std::initializer_list<std::string_view> path) {
    GameObject& object = engine_.CreateGameObject("Owner");
    GameObject* node = &object;
    for (const std::string_view name : path) node = &engine_.CreateGameObject(std::string(name), *node);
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
  for (const auto& entry : std::filesystem::directory_iterator(AssetStore::DefaultRoot() / "animators")) {
    if (entry.path().extension() != ".json") continue;
    const std::string key = "animators/" + entry.path().filename().string();
    const bool player = key == "animators/Player.json";
    Animator& animator = player ? Make(key, {"Graphic", "Hand"}) : Make(key, {"Graphic", "Body"});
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
  engine_.RunFrames(2 * 64);
  EXPECT_EQ(player.CurrentStateName(), "Swing");
  EXPECT_EQ(recorder_->FramesOf("CraftHitEvent").size(), 2u) << "0.8 s swings with the strike at 0.5 s, over 2 s";
  player.SetBool(ParameterHash("IsCrafting"), false);
  engine_.Step();
  EXPECT_EQ(player.CurrentStateName(), "Idle");
}

TEST_F(ShippedAnimatorsTest, ATreeRisesOnRiseAndSaysSoAtTheEnd) {
  Animator& tree = Make("animators/Tree.json", {"Graphic", "Body"});
  engine_.Step();
  tree.SetTrigger(ParameterHash("Rise_t"));
  engine_.RunFrames(64);
  EXPECT_EQ(recorder_->FramesOf("RiseEndEvent").size(), 1u);
  EXPECT_EQ(tree.CurrentStateName(), "Idle");
  const GameObject& body = *tree.GetGameObject().FindChild("Graphic")->FindChild("Body");
  EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().y, 1.0f);
}

TEST_F(ShippedAnimatorsTest, ATreeAndARockShakeOnEveryHit) {
  for (const char* controller : {"animators/Tree.json", "animators/Rock.json"}) {
    Animator& point = Make(controller, {"Graphic", "Body"});
    engine_.Step();
    point.SetTrigger(ParameterHash("Hit_t"));
    engine_.Step();
    EXPECT_EQ(point.CurrentStateName(), "Hit") << controller;
    engine_.RunFrames(32);
    EXPECT_EQ(point.CurrentStateName(), "Idle") << controller;
  }
}

}  // namespace
}  // namespace platform::animation::testing
